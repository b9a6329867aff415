// Converts the program's icon drawing, resources/mainicon.xpm (32 x 32 in
// 16 colours, the same drawing the Linux window shows), into a Windows icon
// file holding that one image, for the resource MAINICON. Run at build time.
//
//   make_icon MAINICON.xpm OUTPUT.ico

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kColours = 16;

struct Image {
  std::array<std::uint32_t, kColours> palette{};  // 0xRRGGBB
  std::vector<std::uint8_t> pixels;               // palette indices, top row first
};

// The quoted strings of the XPM source, in order.
std::vector<std::string> QuotedStrings(const std::string& source) {
  std::vector<std::string> strings;
  for (std::size_t at = source.find('"'); at != std::string::npos; at = source.find('"', at)) {
    const std::size_t end = source.find('"', at + 1);
    if (end == std::string::npos) throw std::runtime_error("unterminated string");
    strings.push_back(source.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

Image ReadXpm(const std::string& source) {
  const std::vector<std::string> strings = QuotedStrings(source);
  if (strings.empty()) throw std::runtime_error("no XPM header");
  int width = 0;
  int height = 0;
  int colours = 0;
  int chars_per_pixel = 0;
  if (std::sscanf(strings[0].c_str(), "%d %d %d %d", &width, &height, &colours, &chars_per_pixel) !=
          4 ||
      width != kSize || height != kSize || colours != kColours || chars_per_pixel != 1) {
    throw std::runtime_error("the drawing must be 32 x 32 in 16 colours, one character a pixel");
  }
  if (strings.size() != 1U + kColours + kSize) throw std::runtime_error("wrong number of rows");
  Image image;
  std::map<char, std::uint8_t> index;
  for (int i = 0; i < kColours; ++i) {
    const std::string& line = strings[1 + i];
    unsigned rgb = 0;
    if (line.size() < 11 || line.compare(1, 4, " c #") != 0 ||
        std::sscanf(line.c_str() + 5, "%6x", &rgb) != 1) {
      throw std::runtime_error("colour lines must read 'k c #RRGGBB'");
    }
    image.palette[i] = rgb;
    index[line[0]] = static_cast<std::uint8_t>(i);
  }
  for (int y = 0; y < kSize; ++y) {
    const std::string& row = strings[1 + kColours + y];
    if (row.size() != kSize) throw std::runtime_error("a row is not 32 pixels wide");
    for (const char c : row) {
      const auto found = index.find(c);
      if (found == index.end()) throw std::runtime_error("a pixel has no colour");
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
  out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFU);
  Put16(out, value >> 16U);
}

// An icon file: its directory of one entry, then the image as a device-
// independent bitmap of twice the height (the colour rows, bottom row
// first, then the all-opaque AND mask), 4 bits a pixel.
std::vector<std::uint8_t> IconFile(const Image& image) {
  constexpr std::uint32_t kHeaderSize = 40;
  constexpr std::uint32_t kPaletteSize = kColours * 4;
  constexpr std::uint32_t kColourRowBytes = kSize / 2;
  constexpr std::uint32_t kMaskRowBytes = 4;  // 32 bits, already a multiple of 4 bytes
  constexpr std::uint32_t kImageSize =
      kHeaderSize + kPaletteSize + kSize * kColourRowBytes + kSize * kMaskRowBytes;
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, 1);  // one image
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(kColours);
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits a pixel
  Put32(out, kImageSize);
  Put32(out, 6 + 16);  // where the image starts
  Put32(out, kHeaderSize);
  Put32(out, kSize);
  Put32(out, 2 * kSize);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // not compressed
  Put32(out, kSize * kColourRowBytes + kSize * kMaskRowBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, kColours);
  Put32(out, 0);
  for (const std::uint32_t rgb : image.palette) {
    out.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));          // blue
    out.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));  // green
    out.push_back(static_cast<std::uint8_t>(rgb >> 16U));           // red
    out.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      const std::size_t at = static_cast<std::size_t>(y) * kSize + x;
      out.push_back(static_cast<std::uint8_t>((image.pixels[at] << 4U) | image.pixels[at + 1]));
    }
  }
  out.insert(out.end(), kSize * kMaskRowBytes, 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon MAINICON.xpm OUTPUT.ico\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    const std::string source((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> icon = IconFile(ReadXpm(source));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(icon.data()),
              static_cast<std::streamsize>(icon.size()));
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
