#include "ui/numeric_locale.h"

#include <langinfo.h>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale, uselocale
#include <uchar.h>   // NOLINT(modernize-deprecated-headers): mbrtoc32, not in std here

#include <clocale>
#include <cwchar>

#include "core/utf8.h"

namespace newton {
std::string FirstCharacterAsUtf8(std::string_view bytes, const char* locale_name) {
  // The character set is that of the named locale, whatever LC_CTYPE is.
  locale_t numeric = newlocale(LC_CTYPE_MASK, locale_name, static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return {};
  const locale_t previous = uselocale(numeric);
  std::mbstate_t state{};
  // mbrtoc32 gives the code point itself, unsigned whatever wchar_t is.
  char32_t character = 0;
  const std::size_t length = mbrtoc32(&character, bytes.data(), bytes.size(), &state);
  uselocale(previous);
  freelocale(numeric);
  // 0: a NUL; (size_t)-1, -2 and -3: an invalid or incomplete sequence, or
  // one that is more than one character.
  if (length == 0 || length > bytes.size()) return {};
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return {};
  std::string text;
  AppendUtf8(text, character);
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
