/*
 * Turns the C source of an XPM drawing into an XpmImage. QuotedStrings first pulls out every
 * double-quoted string in order, skipping the C declarations, commas and comments between them.
 * ReadXpm then reads the first string as the header, the next COLOURS strings as palette lines
 * (their values parsed by Colour) and the following HEIGHT strings as rows. It maps each pixel's
 * key to the palette index it was given, and ignores any strings after the last row. Pixel reads a
 * pixel back through the two vectors.
 */
#include "tools/icon_tool/xpm_image.h"

#include <charconv>
#include <cstddef>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace newton {
namespace {

// The quoted strings of the source, in order.
std::vector<std::string> QuotedStrings(std::string_view source) {
  std::vector<std::string> strings;
  // The search resumes just past the closing quote, so each pair of quotes delimits exactly one
  // string.
  for (std::size_t at = source.find('"'); at != std::string_view::npos; at = source.find('"', at)) {
    const std::size_t end = source.find('"', at + 1);
    if (end == std::string_view::npos) throw std::runtime_error("a string is not terminated");
    strings.emplace_back(source.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

// Skips words up to the key "c"; any other keys before it, such as "m" or "s", are passed over.
// The word after "c" is the value.
std::optional<std::uint32_t> Colour(const std::string& key, const std::string& rest) {
  std::istringstream words(rest);
  std::string word;
  while (words >> word && word != "c") {
  }
  std::string value;
  if (word != "c" || !(words >> value)) {
    throw std::runtime_error("the colour '" + key + "' has no value for colour displays (c)");
  }
  if (value == "None" || value == "none") return std::nullopt;
  std::uint32_t rgb = 0;
  // Hex parsing starts after the '#'. The size check then demands exactly six digits, so "#FF8000"
  // gives 0xFF8000, while "#FFF" and "#FF8000AA" are refused.
  const char* first = value.data() + 1;
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(first, last, rgb, 16);
  if (value.size() != 7 || value[0] != '#' || error != std::errc() || end != last) {
    throw std::runtime_error("the colour '" + key + "' is not #RRGGBB: " + value);
  }
  return rgb;
}

}  // namespace

// Row-major: pixel (x, y) is at y * width + x. Both lookups use at, so an index past either vector
// throws std::out_of_range.
std::optional<std::uint32_t> XpmImage::Pixel(int x, int y) const {
  return palette.at(pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)));
}

XpmImage ReadXpm(std::string_view source) {
  const std::vector<std::string> strings = QuotedStrings(source);
  if (strings.empty()) throw std::runtime_error("no XPM header");
  std::istringstream header(strings[0]);
  XpmImage image;
  std::size_t colours = 0;
  std::size_t per_pixel = 0;
  if (!(header >> image.width >> image.height >> colours >> per_pixel) || image.width <= 0 ||
      image.height <= 0 || colours == 0 || per_pixel == 0) {
    throw std::runtime_error("the header is not 'WIDTH HEIGHT COLOURS CHARS_PER_PIXEL'");
  }
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  // Every palette line and row must exist before strings is indexed below.
  if (strings.size() < 1 + colours + height) throw std::runtime_error("rows are missing");
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < colours; ++i) {
    const std::string& line = strings[1 + i];
    // A line must hold more than its key, so Colour always gets some text after it; with one
    // character a pixel, a line "." alone is refused.
    if (line.size() <= per_pixel) throw std::runtime_error("a colour line is too short");
    const std::string key = line.substr(0, per_pixel);
    image.palette.push_back(Colour(key, line.substr(per_pixel)));
    // The palette index is kept by key, and a repeated key is refused, so each key names one
    // colour.
    if (!index.emplace(key, i).second) throw std::runtime_error("two colours are '" + key + "'");
  }
  for (std::size_t y = 0; y < height; ++y) {
    const std::string& row = strings[1 + colours + y];
    // Each row holds exactly width * per_pixel characters: 16 pixels at 2 characters each is 32.
    if (row.size() != width * per_pixel) {
      throw std::runtime_error("row " + std::to_string(y) + " is not " +
                               std::to_string(image.width) + " pixels wide");
    }
    for (std::size_t x = 0; x < width; ++x) {
      const auto found = index.find(row.substr(x * per_pixel, per_pixel));
      if (found == index.end()) {
        throw std::runtime_error("a pixel of row " + std::to_string(y) + " has no colour");
      }
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

}  // namespace newton
