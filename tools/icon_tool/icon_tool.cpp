// Writes the program's icon in the forms each platform takes, from its one
// drawing, resources/mainicon.xpm (the image the Linux window shows): the
// Windows icon file for the resource MAINICON, and PNGs for the Linux
// desktop's icon theme and the web app's manifest. Run on the build machine.
//
//   icon_tool ICON.xpm ico OUTPUT.ico
//   icon_tool ICON.xpm png SIZE OUTPUT.png
//
// The drawing is pixel art, so a PNG is only enlarged by a whole factor,
// each pixel of the drawing becoming a square block: no new colours, no blur.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/icon_tool/icon_files.h"
#include "tools/icon_tool/xpm_image.h"

namespace newton {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}

int Size(std::string_view text) {
  int size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || size <= 0) {
    throw std::runtime_error("the size '" + std::string(text) + "' is not a positive number");
  }
  return size;
}

}  // namespace
}  // namespace newton

int main(int argc, char** argv) {
  const bool ico = argc == 4 && std::string_view(argv[2]) == "ico";
  const bool png = argc == 5 && std::string_view(argv[2]) == "png";
  if (!ico && !png) {
    std::fprintf(stderr,
                 "usage: icon_tool ICON.xpm ico OUTPUT.ico\n"
                 "       icon_tool ICON.xpm png SIZE OUTPUT.png\n");
    return 2;
  }
  try {
    const newton::XpmImage image = newton::ReadXpm(newton::ReadFile(argv[1]));
    if (ico) {
      newton::WriteFile(argv[3], newton::IcoFile(image));
    } else {
      newton::WriteFile(argv[4], newton::PngFile(image, newton::Size(argv[3])));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "icon_tool: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
