/*
 * Checks that ReadXpm reads an XPM drawing into a palette and per-pixel colours, with transparency
 * and keys of more than one character. It also checks that PngFile and IcoFile write that image
 * correctly. PngPixels reads the PNG back by hand through zlib, so pixels are compared byte by
 * byte rather than through another image reader. The icon test walks the ICO layout directly:
 * directory, bitmap header, 16-colour palette, 4-bit rows bottom first, then the mask.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/icon_tool/icon_files.h"
#include "tools/icon_tool/xpm_image.h"

namespace newton {
namespace {

// NEWTON_ICON_DRAWING comes from the build. A file that cannot be opened fails the expectation and
// yields an empty string.
std::string Drawing() {
  std::ifstream in(NEWTON_ICON_DRAWING, std::ios::binary);
  EXPECT_TRUE(in) << NEWTON_ICON_DRAWING;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 2 x 2 drawing: red, a transparent pixel, then blue and white.
constexpr const char* kSmall = R"(static const char* small[] = {
"2 2 4 2",
"r. c #FF0000",
".. c None",
"b. c #0000ff",
"w. s white c #FFFFFF",
"r...",
"b.w."};)";

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // at() throws std::out_of_range when the four bytes run past the end, instead of reading beyond
  // the vector.
  return (std::uint32_t{bytes.at(at)} << 24U) | (std::uint32_t{bytes.at(at + 1)} << 16U) |
         (std::uint32_t{bytes.at(at + 2)} << 8U) | bytes.at(at + 3);
}

// The pixels of a PNG as this tool writes it (one IDAT, filter type 0), as
// rows of RGBA bytes without their filter bytes; and its width.
std::vector<std::uint8_t> PngPixels(const std::vector<std::uint8_t>& png, std::uint32_t& width) {
  // The first 8 bytes must be the PNG signature.
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  // Width and height sit at offsets 16 and 20, after the 8-byte signature and the IHDR chunk's
  // 4-byte length and 4-byte type.
  width = BigEndian32(png, 16);
  const std::uint32_t height = BigEndian32(png, 20);
  EXPECT_EQ(width, height);
  EXPECT_EQ(png.at(24), 8);  // bits a channel
  EXPECT_EQ(png.at(25), 6);  // RGBA
  // The IDAT chunk follows the IHDR chunk. IHDR is 12 bytes of length, type and CRC around 13
  // bytes of data, so IDAT starts at 8 + 25 = 33.
  const std::size_t idat = 8 + 12 + 13;
  const std::uint32_t length = BigEndian32(png, idat);
  EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  // Each row is one filter byte plus 4 bytes per pixel. A 4 x 4 image, for example, inflates to 4
  // * 17 = 68 bytes.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + 4 * width));
  uLongf raw_size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &raw_size, png.data() + idat + 8, length), Z_OK);
  // The inflated data must fill the buffer exactly; fewer bytes would mean missing rows.
  EXPECT_EQ(raw_size, raw.size());
  std::vector<std::uint8_t> pixels;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::size_t row = y * (1 + 4 * static_cast<std::size_t>(width));
    // Filter type 0 means the row is stored as is, so its bytes can be copied directly.
    EXPECT_EQ(raw.at(row), 0);
    pixels.insert(pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(row) + 1,
                  raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + 4 * std::size_t{width}));
  }
  return pixels;
}

TEST(XpmImageTest, ReadsTheProgramsDrawing) {
  const XpmImage image = ReadXpm(Drawing());
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 32);
  ASSERT_EQ(image.palette.size(), 16U);
  EXPECT_EQ(image.palette.front(), 0x000000U);
  EXPECT_EQ(image.palette.back(), 0xFFFFFFU);
  EXPECT_EQ(image.Pixel(0, 0), 0x808080U);  // the grey frame
  EXPECT_EQ(image.Pixel(1, 1), 0xFFFFFFU);
}

TEST(XpmImageTest, ReadsKeysOfTwoCharactersAndTransparency) {
  // In kSmall the header "2 2 4 2" gives width, height, colour count and characters per pixel. So
  // "r..." is the key "r." then "..", that is red then transparent.
  const XpmImage image = ReadXpm(kSmall);
  EXPECT_EQ(image.Pixel(0, 0), 0xFF0000U);
  // A pixel whose colour is None reads as std::nullopt.
  EXPECT_EQ(image.Pixel(1, 0), std::nullopt);
  EXPECT_EQ(image.Pixel(0, 1), 0x0000FFU);
  EXPECT_EQ(image.Pixel(1, 1), 0xFFFFFFU);
}

TEST(XpmImageTest, RefusesDrawingsItCannotRead) {
  for (const char* source : {
           "",                                                 // no header
           R"("2 2 1 1", "a c #000000", "aa")",                // a row missing
           R"("2 1 1 1", "a c #000000", "a")",                 // a row too short
           R"("1 1 1 1", "a c #00000", "a")",                  // not #RRGGBB
           R"("1 1 1 1", "a c #00000G", "a")",                 // not hexadecimal
           R"("1 1 1 1", "a m #000000", "a")",                 // no colour for colour displays
           R"("1 1 1 1", "a c #000000", "b")",                 // a pixel of no colour
           R"("1 1 2 1", "a c #000000", "a c #FFFFFF", "a")",  // a key twice
           R"("x 1 1 1", "a c #000000", "a")",                 // no number
           R"("1 1 1 1", "a c #000000", "a)",                  // not terminated
       }) {
    EXPECT_THROW(ReadXpm(source), std::runtime_error) << source;
  }
}

TEST(PngFileTest, EnlargesEachPixelToABlockAndKeepsTransparency) {
  std::uint32_t width = 0;
  // Scaling the 2 x 2 drawing to 4 turns each pixel into a 2 x 2 block.
  const std::vector<std::uint8_t> pixels = PngPixels(PngFile(ReadXpm(kSmall), 4), width);
  ASSERT_EQ(width, 4U);
  const std::uint8_t red[] = {0xFF, 0, 0, 0xFF};
  // A transparent pixel is written as all four bytes zero, colour included.
  const std::uint8_t clear[] = {0, 0, 0, 0};
  const std::uint8_t blue[] = {0, 0, 0xFF, 0xFF};
  const std::uint8_t white[] = {0xFF, 0xFF, 0xFF, 0xFF};
  const std::uint8_t* expected[4][4] = {{red, red, clear, clear},
                                        {red, red, clear, clear},
                                        {blue, blue, white, white},
                                        {blue, blue, white, white}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Byte offset of pixel (x, y) in rows of 4 RGBA pixels. Pixel (1, 2) starts at (2 * 4 + 1) *
      // 4 = 36.
      const std::size_t at = (static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x)) * 4;
      EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                                          pixels.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                std::vector<std::uint8_t>(expected[y][x], expected[y][x] + 4))
          << x << "," << y;
    }
  }
}

TEST(PngFileTest, TheProgramsDrawingAtEachSizeTheIconsTake) {
  const XpmImage image = ReadXpm(Drawing());
  for (const int size : {32, 64, 128, 192, 512}) {
    std::uint32_t width = 0;
    const std::vector<std::uint8_t> pixels = PngPixels(PngFile(image, size), width);
    ASSERT_EQ(width, static_cast<std::uint32_t>(size));
    // The drawing is 32 x 32, so at 128 each drawn pixel covers a 4 x 4 block and PNG pixel (x, y)
    // comes from (x / 4, y / 4).
    const int factor = size / 32;
    // Steps of 7 and 5 sample pixels at different places inside the blocks rather than checking
    // every one.
    for (int y = 0; y < size; y += 7) {
      for (int x = 0; x < size; x += 5) {
        const std::size_t at =
            (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        const std::uint32_t rgb = (std::uint32_t{pixels[at]} << 16U) |
                                  (std::uint32_t{pixels[at + 1]} << 8U) | pixels[at + 2];
        EXPECT_EQ(rgb, image.Pixel(x / factor, y / factor)) << size << ": " << x << "," << y;
        // The drawing has no transparent pixels, so every alpha byte is 0xFF.
        EXPECT_EQ(pixels[at + 3], 0xFF);
      }
    }
  }
}

TEST(PngFileTest, RefusesASizeThatIsNoWholeMultiple) {
  const XpmImage image = ReadXpm(Drawing());
  // 0 and -32 are not positive, 16 is smaller than the drawing, and 33 and 100 are not multiples
  // of 32.
  for (const int size : {0, -32, 16, 33, 100})
    EXPECT_THROW(PngFile(image, size), std::runtime_error);
}

TEST(IcoFileTest, HoldsTheDrawingAsOneImageOf16Colours) {
  const XpmImage image = ReadXpm(Drawing());
  const std::vector<std::uint8_t> ico = IcoFile(image);
  // The directory, the bitmap's header, 16 colours, 32 rows of 16 bytes and
  // the mask's 32 rows of 4.
  ASSERT_EQ(ico.size(), 6U + 16 + 40 + 64 + 32 * 16 + 32 * 4);
  EXPECT_EQ(ico[2], 1);   // an icon
  EXPECT_EQ(ico[4], 1);   // one image
  EXPECT_EQ(ico[6], 32);  // its width
  EXPECT_EQ(ico[8], 16);  // its colours
  // The palette starts after the header, the directory entry and the bitmap header, at 6 + 16 + 40
  // = 62.
  const std::size_t palette = 6 + 16 + 40;
  const std::size_t bits = palette + 64;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Rows bottom first, two pixels a byte, the left one high.
      const std::uint8_t byte =
          ico[bits + static_cast<std::size_t>(31 - y) * 16 + static_cast<std::size_t>(x) / 2];
      // Even x takes the high four bits of the byte, odd x the low four.
      const unsigned index = x % 2 == 0 ? byte >> 4U : byte & 0x0FU;
      const std::size_t entry = palette + 4 * std::size_t{index};
      // Palette entries are stored blue, green, red, so red is at entry + 2.
      const std::uint32_t rgb = (std::uint32_t{ico[entry + 2]} << 16U) |
                                (std::uint32_t{ico[entry + 1]} << 8U) | ico[entry];
      EXPECT_EQ(rgb, image.Pixel(x, y)) << x << "," << y;
    }
  }
  // Every pixel opaque.
  for (std::size_t at = bits + std::size_t{32} * 16; at < ico.size(); ++at)
    EXPECT_EQ(ico[at], 0) << at;
}

TEST(IcoFileTest, RefusesWhatAnIconOf16ColoursCannotHold) {
  // The three cases are a transparent pixel, a drawing of 2 x 1, and 17 colours, one more than 16
  // can hold.
  EXPECT_THROW(IcoFile(ReadXpm(kSmall)), std::runtime_error);  // transparent
  EXPECT_THROW(IcoFile(ReadXpm(R"("2 1 1 1", "a c #000000", "aa")")), std::runtime_error);
  std::string many = R"("1 1 17 1",)";
  // Keys 'a' to 'q' give 17 entries, all black but each a separate palette entry.
  for (int i = 0; i < 17; ++i)
    many += "\"" + std::string(1, static_cast<char>('a' + i)) + " c #000000\",";
  many += R"("a")";
  EXPECT_THROW(IcoFile(ReadXpm(many)), std::runtime_error);
}

}  // namespace
}  // namespace newton
