#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace newton {

// An image as an XPM drawing gives it: a palette of colours, in the order
// the file lists them, and each pixel as an index into it.
struct XpmImage {
  int width = 0;
  int height = 0;
  // 0xRRGGBB, or none for a transparent colour ("None").
  std::vector<std::optional<std::uint32_t>> palette;
  std::vector<std::size_t> pixels;  // palette indices, top row first, left to right

  [[nodiscard]] std::optional<std::uint32_t> Pixel(int x, int y) const;
};

// Reads the C source of an XPM drawing: its header "WIDTH HEIGHT COLOURS
// CHARS_PER_PIXEL", one line "KEY c #RRGGBB" (or "KEY c None") a colour,
// and a line a row. Throws std::runtime_error for a drawing it cannot read.
XpmImage ReadXpm(std::string_view source);

}  // namespace newton
