/*
 * Converts text between UTF-8 and Windows' wide strings, going through char16_t strings.
 */
#include "win32/wide_text.h"

#include "shell_common/utf8.h"

namespace newton {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Widen(std::string_view utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  // Each UTF-16 unit becomes one wchar_t, unchanged in value.
  return {utf16.begin(), utf16.end()};
}

std::string Narrow(std::wstring_view utf16) {
  const std::u16string units(utf16.begin(), utf16.end());
  return Utf16ToUtf8(units);
}

}  // namespace newton
