#include "ui/numeric_locale.h"

#include <langinfo.h>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale, uselocale

#include <clocale>
#include <cstdint>
#include <cwchar>

namespace newton {
namespace {

void AppendUtf8(std::string& text, std::uint32_t code_point) {
  const auto byte = [&text](std::uint32_t value) { text += static_cast<char>(value); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

std::string FirstCharacterAsUtf8(std::string_view bytes, const char* locale_name) {
  // The character set is that of the named locale, whatever LC_CTYPE is.
  locale_t numeric = newlocale(LC_CTYPE_MASK, locale_name, static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return {};
  const locale_t previous = uselocale(numeric);
  std::mbstate_t state{};
  wchar_t character = 0;
  const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
  uselocale(previous);
  freelocale(numeric);
  // 0: a NUL; (size_t)-1 and -2: an invalid or incomplete sequence.
  if (length == 0 || length > bytes.size()) return {};
  // The C library's wide characters are Unicode's code points.
  const auto code_point = static_cast<std::uint32_t>(character);
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return {};
  std::string text;
  AppendUtf8(text, code_point);
  return text;
}

std::string NumericLocaleSeparator() {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  locale_t locale = newlocale(LC_NUMERIC_MASK, numeric != nullptr ? numeric : "C",
                              static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  const char* separator = nl_langinfo_l(RADIXCHAR, locale);
  std::string text = separator != nullptr
                         ? FirstCharacterAsUtf8(separator, numeric != nullptr ? numeric : "C")
                         : std::string();
  freelocale(locale);
  return text;
}

}  // namespace newton
