// shell_common/utf8.h against the C library's converter (iconv): every code
// point both ways, and every UTF-16 unit before each kind of unit that can
// follow it, where iconv's reading of the well-formed parts and the
// header's replacement rule for the rest decide.

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "shell_common/utf8.h"
#include "tests/hex_bytes.h"
#include "tests/iconv_converter.h"

namespace newton {
namespace {

std::string Bytes(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFFU);
    bytes += static_cast<char>(unit >> 8U);
  }
  return bytes;
}

std::u16string Units(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(
        static_cast<unsigned char>(bytes[i]) |
        (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8U));
  }
  return text;
}

std::string Hex(std::u16string_view text) {
  std::string shown;
  for (const char16_t unit : text) {
    char part[8];
    std::snprintf(part, sizeof part, "%04X ", static_cast<unsigned>(unit));
    shown += part;
  }
  return shown;
}

// The UTF-8 side's bytes, beside the UTF-16 units above.
using ::newton::Hex;

// The length of the sequence that begins `utf16` (bytes of UTF-16LE), in
// iconv's output, which is well-formed.
std::size_t Utf16Length(std::string_view utf16) {
  const auto high = static_cast<unsigned char>(utf16.size() > 1 ? utf16[1] : 0);
  return high >= 0xD8 && high < 0xDC ? 4 : 2;
}

TEST(Utf16Iconv, EveryCodePointConvertsBothWaysAsIconvDoes) {
  Converter to_utf8("UTF-8", "UTF-32LE");
  Converter to_utf16("UTF-16LE", "UTF-32LE");
  int failures = 0;
  // One call of iconv a plane each way, not one a code point; its outputs
  // are cut into the code points' sequences, each checked on its own.
  for (char32_t plane = 0; plane <= 0x10FFFF && failures < 10; plane += 0x10000) {
    const std::string utf32 = PlaneUtf32(plane);
    const std::optional<std::string> plane_utf8 = to_utf8.ConvertWhole(utf32);
    const std::optional<std::string> plane_utf16 = to_utf16.ConvertWhole(utf32);
    ASSERT_TRUE(plane_utf8 && plane_utf16)
        << "iconv refused the plane from U+" << std::hex << static_cast<unsigned>(plane);
    std::string_view rest_utf8 = *plane_utf8;
    std::string_view rest_utf16 = *plane_utf16;
    for (char32_t c = plane; c < plane + 0x10000 && failures < 10; ++c) {
      if (!IsScalarValue(c)) continue;
      ASSERT_TRUE(!rest_utf8.empty() && !rest_utf16.empty())
          << "iconv wrote nothing for U+" << std::hex << static_cast<unsigned>(c);
      const std::string utf8(rest_utf8.substr(0, Utf8SequenceLength(rest_utf8)));
      const std::u16string units = Units(rest_utf16.substr(0, Utf16Length(rest_utf16)));
      rest_utf8.remove_prefix(utf8.size());
      rest_utf16.remove_prefix(2 * units.size());
      const std::u16string got_utf16 = Utf8ToUtf16(utf8);
      const std::string got_utf8 = Utf16ToUtf8(units);
      if (got_utf16 != units || got_utf8 != utf8) {
        ++failures;
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": to UTF-16 "
                      << Hex(got_utf16) << "(iconv " << Hex(units) << "), to UTF-8 "
                      << Hex(got_utf8) << "(iconv " << Hex(utf8) << ")";
      }
    }
    EXPECT_TRUE((rest_utf8.empty() && rest_utf16.empty()) || failures == 10)
        << "iconv wrote more than the plane's sequences";
  }
}

// What the header asks of a UTF-16 text: iconv's UTF-8 for a unit that is a
// character or for a surrogate pair, U+FFFD for a surrogate that is not half
// of a pair, and then the rest.
std::string Expected(Converter& to_utf8, std::u16string_view text) {
  std::string utf8;
  while (!text.empty()) {
    if (text.size() >= 2) {
      if (const auto pair = to_utf8.ConvertWhole(Bytes(text.substr(0, 2)));
          pair && (text[0] >= 0xD800 && text[0] < 0xDC00)) {
        utf8 += *pair;
        text.remove_prefix(2);
        continue;
      }
    }
    const auto unit = to_utf8.ConvertWhole(Bytes(text.substr(0, 1)));
    utf8 += unit ? *unit : "\xEF\xBF\xBD";
    text.remove_prefix(1);
  }
  return utf8;
}

TEST(Utf16Iconv, EverySurrogateBeforeEveryKindOfUnit) {
  Converter to_utf8("UTF-8", "UTF-16LE");
  Converter to_utf16("UTF-16LE", "UTF-8");
  // What may follow: a character, each end of both halves of a pair, and
  // the characters just outside the surrogates.
  constexpr std::array<char16_t, 9> kNext = {0x0041, 0xD7FF, 0xD800, 0xDAB1, 0xDBFF,
                                             0xDC00, 0xDE37, 0xDFFF, 0xFF21};
  std::u16string firsts = {0x0000, 0x0041, 0xD7FF, 0xE000, 0xFF21, 0xFFFD, 0xFFFF};
  for (char16_t unit = 0xD800; unit < 0xE000; ++unit) firsts += unit;
  int failures = 0;
  for (const char16_t first : firsts) {
    for (const char16_t next : kNext) {
      for (const std::u16string& text : {std::u16string{first}, std::u16string{first, next},
                                         std::u16string{first, next, u'\xFF21'},
                                         std::u16string{u'a', first, next, char16_t{0xDC00}}}) {
        const std::string expected = Expected(to_utf8, text);
        const std::string got = Utf16ToUtf8(text);
        // Read back, the replacements stand where the lone surrogates were.
        const std::u16string back = Utf8ToUtf16(got);
        const std::optional<std::string> back_expected = to_utf16.ConvertWhole(expected);
        if (got != expected || !back_expected || back != Units(*back_expected)) {
          ADD_FAILURE() << Hex(text) << ": " << Hex(got) << "instead of " << Hex(expected)
                        << ", read back as " << Hex(back);
          if (++failures == 10) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace newton
