/*
 * Writes a square XPM drawing out as the bytes of an icon file. IcoFile makes a single-image ICO
 * whose bitmap uses 4 bits a pixel and has an all-zero AND mask. PngFile makes an RGBA PNG, scaled
 * up by a whole factor and compressed with zlib. The ICO fields are little-endian, written with
 * Put16 and Put32. The PNG fields are big-endian, and each PNG chunk is written by PutChunk with
 * its CRC. Both functions first require a square drawing.
 */
#include "tools/icon_tool/icon_files.h"

#include <zlib.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace newton {
namespace {

// Little-endian, as ICO fields are stored: 0x1234 goes out as 34 12, and any bits above 16 are
// dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
  out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

// The low half goes first, so 0x00010016 goes out as 16 00 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFU);
  Put16(out, value >> 16U);
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> static_cast<unsigned>(shift)) & 0xFFU));
  }
}

// A PNG chunk: its length, kind, data and the CRC of kind and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view kind,
              const std::vector<std::uint8_t>& data) {
  // The length counts only the data, not the kind or the CRC. start marks where the CRC's span
  // begins, just past the length.
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), kind.begin(), kind.end());
  out.insert(out.end(), data.begin(), data.end());
  // crc32 started from 0 gives the standard CRC-32 that PNG checks over the kind and the data.
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

void RequireSquare(const XpmImage& image) {
  if (image.width != image.height) {
    throw std::runtime_error("the drawing is " + std::to_string(image.width) + " x " +
                             std::to_string(image.height) + ", not square");
  }
}

}  // namespace

std::vector<std::uint8_t> IcoFile(const XpmImage& image) {
  constexpr std::uint32_t kColours = 16;
  RequireSquare(image);
  // The directory entry holds the width and the height in one byte each.
  if (image.width > 255) throw std::runtime_error("an icon is at most 255 pixels wide");
  if (image.palette.size() > kColours) throw std::runtime_error("an icon has at most 16 colours");
  for (const auto& colour : image.palette) {
    // Every palette entry must be a colour. The AND mask written at the end is all zeros, so every
    // pixel is drawn opaque and a transparent entry could not be shown.
    if (!colour) throw std::runtime_error("an icon of 16 colours has no transparent one");
  }
  const auto size = static_cast<std::uint32_t>(image.width);
  constexpr std::uint32_t kHeaderSize = 40;
  constexpr std::uint32_t kPaletteSize = kColours * 4;
  // Rows of a bitmap are whole multiples of 4 bytes.
  const std::uint32_t colour_row_bytes = (size * 4 + 31) / 32 * 4;
  const std::uint32_t mask_row_bytes = (size + 31) / 32 * 4;
  // For 32 pixels this gives 32*16 + 32*4 = 640 bytes of pixel data.
  const std::uint32_t bits_size = size * colour_row_bytes + size * mask_row_bytes;
  std::vector<std::uint8_t> out;
  // The directory of one entry.
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(kColours));
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits a pixel
  Put32(out, kHeaderSize + kPaletteSize + bits_size);
  // The 6-byte directory header and its single 16-byte entry put the bitmap at byte 22.
  Put32(out, 6 + 16);  // where the image starts
  // The bitmap, of twice the height: the colour rows, bottom row first,
  // then the AND mask.
  Put32(out, kHeaderSize);
  Put32(out, size);
  Put32(out, 2 * size);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // not compressed
  Put32(out, bits_size);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, kColours);
  Put32(out, 0);
  for (std::uint32_t i = 0; i < kColours; ++i) {
    // All 16 palette entries are always written, so the palette fills kPaletteSize; entries past
    // the drawing's own are black. Colours are held as 0xRRGGBB and stored as blue, green, red,
    // then a zero byte.
    const std::uint32_t rgb = i < image.palette.size() ? *image.palette[i] : 0;
    out.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));          // blue
    out.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));  // green
    out.push_back(static_cast<std::uint8_t>(rgb >> 16U));           // red
    out.push_back(0);
  }
  // Rows are stored bottom first, as a bitmap stores them upward.
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(colour_row_bytes, 0);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t index =
          image.pixels[static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)];
      // Two pixels share a byte, with the even x in the high half: indices 3 then 5 make 0x35.
      row[static_cast<std::size_t>(x) / 2] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? index << 4U : index);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  // The AND mask: every bit is zero, so no pixel is transparent.
  out.insert(out.end(), static_cast<std::size_t>(size) * mask_row_bytes, 0);
  return out;
}

std::vector<std::uint8_t> PngFile(const XpmImage& image, int size) {
  RequireSquare(image);
  // size is checked to be positive before the modulo, and it must be a whole multiple of the width
  // so that each drawing pixel becomes an equal square: a 16-pixel drawing at 48 gives a factor of
  // 3.
  if (size <= 0 || size % image.width != 0) {
    throw std::runtime_error(std::to_string(size) + " is not a whole multiple of the " +
                             std::to_string(image.width) + " x " + std::to_string(image.width) +
                             " drawing");
  }
  const int factor = size / image.width;
  // The rows, each after its filter type 0 (none).
  std::vector<std::uint8_t> raw;
  // Each row is one filter byte plus four bytes a pixel, so a size of 48 takes 48 * 193 bytes.
  raw.reserve(static_cast<std::size_t>(size) * (1 + 4 * static_cast<std::size_t>(size)));
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);
    for (int x = 0; x < size; ++x) {
      // Nearest-neighbour scaling: at a factor of 3, output x 47 reads drawing x 15. A pixel with
      // no colour becomes black with an alpha of 0.
      const std::optional<std::uint32_t> colour = image.Pixel(x / factor, y / factor);
      const std::uint32_t rgb = colour.value_or(0);
      raw.push_back(static_cast<std::uint8_t>(rgb >> 16U));
      raw.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));
      raw.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));
      raw.push_back(colour ? 0xFF : 0);
    }
  }
  // compressBound is the most that compress2 can write. compress2 then sets compressed_size to
  // what it actually wrote, and the buffer is cut to that length.
  uLongf compressed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> compressed(compressed_size);
  if (compress2(compressed.data(), &compressed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("the pixels cannot be compressed");
  }
  compressed.resize(compressed_size);

  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(size));
  PutBigEndian32(header, static_cast<std::uint32_t>(size));
  // These five bytes follow the width and height: bit depth, colour type 6, and the compression,
  // filter and interlace methods, making 13 bytes in all.
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlace
  // The eight-byte signature comes first, then IHDR, then IEND last, as the PNG format requires.
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", compressed);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace newton
