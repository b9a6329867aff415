#pragma once

#include <cstdint>
#include <vector>

#include "tools/icon_tool/xpm_image.h"

namespace newton {

// A Windows icon file holding the drawing as its one image, as drawn: a
// device-independent bitmap of 4 bits a pixel over the drawing's palette,
// with an AND mask that leaves every pixel opaque. Throws
// std::runtime_error for a drawing that is not square, is wider than 255
// pixels, has more than 16 colours or a transparent one.
std::vector<std::uint8_t> IcoFile(const XpmImage& image);

// A PNG of the drawing at `size` x `size` pixels, 8-bit RGBA, each pixel of
// the drawing a square block (a transparent colour fully transparent).
// Throws std::runtime_error unless the drawing is square and `size` a whole
// multiple of its width.
std::vector<std::uint8_t> PngFile(const XpmImage& image, int size);

}  // namespace newton
