/*
 * Converts between UTF-8 and UTF-16 one code point at a time. NextCodePoint decodes each code
 * point and AppendUtf8 encodes it, and anything that fails to decode becomes U+FFFD.
 */
#include "shell_common/utf8.h"

#include <cstddef>

namespace newton {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  // Each code point takes no more UTF-16 units than it takes UTF-8 bytes, so this reserve is
  // always enough.
  result.reserve(text.size());
  while (!text.empty()) {
    const char32_t c = NextCodePoint(text).value_or(kReplacement);
    if (c < 0x10000) {
      result += static_cast<char16_t>(c);
    } else {
      // For U+1F600, 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
      result += static_cast<char16_t>(0xD800U + ((c - 0x10000U) >> 10U));
      result += static_cast<char16_t>(0xDC00U + ((c - 0x10000U) & 0x3FFU));
    }
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10U) + (text[i + 1] - 0xDC00U);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    AppendUtf8(result, c);
  }
  return result;
}

}  // namespace newton
