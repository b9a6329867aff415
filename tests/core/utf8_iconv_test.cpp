// core/utf8.h against the C library's converter (iconv): every code point
// written and read back, and every byte sequence of up to three bytes (four
// bytes with representative continuations) read as iconv reads it.

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "tests/hex_bytes.h"
#include "tests/iconv_converter.h"

namespace newton {
namespace {

char32_t FromUtf32(std::string_view bytes) {
  char32_t code_point = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    code_point |= static_cast<char32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return code_point;
}

TEST(Utf8Iconv, EveryCodePointIsWrittenAndReadAsIconvDoes) {
  Converter to_utf8("UTF-8", "UTF-32LE");
  int failures = 0;
  // One call of iconv a plane, not one a code point; its output is cut into
  // the code points' sequences, each checked on its own.
  for (char32_t plane = 0; plane <= 0x10FFFF && failures < 10; plane += 0x10000) {
    const std::optional<std::string> plane_utf8 = to_utf8.ConvertWhole(PlaneUtf32(plane));
    ASSERT_TRUE(plane_utf8) << "iconv refused the plane from U+" << std::hex
                            << static_cast<unsigned>(plane);
    std::string_view rest = *plane_utf8;
    for (char32_t c = plane; c < plane + 0x10000 && failures < 10; ++c) {
      if (!IsScalarValue(c)) continue;
      ASSERT_FALSE(rest.empty()) << "iconv wrote nothing for U+" << std::hex
                                 << static_cast<unsigned>(c);
      const std::string expected(rest.substr(0, Utf8SequenceLength(rest)));
      rest.remove_prefix(expected.size());
      std::string written;
      AppendUtf8(written, c);
      std::string_view read = expected;
      const std::optional<char32_t> got = NextCodePoint(read);
      if (written != expected || got != c || !read.empty()) {
        ++failures;
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": written "
                      << Hex(written) << "iconv " << Hex(expected) << "read back "
                      << static_cast<unsigned>(got.value_or(0xFFFFFFFF));
      }
    }
    EXPECT_TRUE(rest.empty() || failures == 10) << "iconv wrote more than the plane's sequences";
  }
}

// The code point iconv reads from the front of `bytes` and the bytes it
// takes, or nothing when the front is not well-formed.
struct Reading {
  std::optional<char32_t> code_point;
  std::size_t length = 1;
};

Reading IconvReading(Converter& from_utf8, std::string_view bytes) {
  std::string_view input = bytes;
  const std::string utf32 = from_utf8.Convert(input, 4);
  if (utf32.size() != 4) return {};
  return {FromUtf32(utf32), bytes.size() - input.size()};
}

testing::AssertionResult ReadsAsIconv(Converter& from_utf8, std::string_view bytes) {
  const Reading expected = IconvReading(from_utf8, bytes);
  std::string_view text = bytes;
  const std::optional<char32_t> got = NextCodePoint(text);
  const std::size_t taken = bytes.size() - text.size();
  if (got == expected.code_point && taken == expected.length) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << Hex(bytes) << ": read " << (got ? static_cast<long>(*got) : -1L) << " taking " << taken
         << ", iconv " << (expected.code_point ? static_cast<long>(*expected.code_point) : -1L)
         << " taking " << expected.length;
}

TEST(Utf8Iconv, EveryShortSequenceIsReadAsIconvReadsIt) {
  Converter from_utf8("UTF-32LE", "UTF-8");
  // Continuation bytes and their neighbours, for the fourth byte.
  constexpr std::array<unsigned char, 8> kSome = {0x00, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0};
  int failures = 0;
  const auto check = [&](std::string_view bytes) {
    if (ReadsAsIconv(from_utf8, bytes)) return true;
    ADD_FAILURE() << ReadsAsIconv(from_utf8, bytes).message();
    return ++failures < 10;
  };
  for (unsigned first = 0; first < 256; ++first) {
    std::string bytes(1, static_cast<char>(first));
    if (!check(bytes)) return;
    for (unsigned second = 0; second < 256; ++second) {
      bytes.assign({static_cast<char>(first), static_cast<char>(second)});
      if (!check(bytes)) return;
      if (first < 0xE0) continue;
      for (unsigned third = 0; third < 256; ++third) {
        bytes.resize(2);
        bytes += static_cast<char>(third);
        if (!check(bytes)) return;
        if (first < 0xF0 || (third != 0x80 && third != 0xBF && third != 0x41)) continue;
        for (const unsigned char fourth : kSome) {
          bytes.resize(3);
          bytes += static_cast<char>(fourth);
          if (!check(bytes)) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace newton
