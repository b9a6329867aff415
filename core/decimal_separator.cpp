/*
 * Builds the separator from a locale's text by keeping only its first UTF-8 code point, and falls
 * back to "." when none can be used.
 */
#include "core/decimal_separator.h"

#include <algorithm>

#include "core/utf8.h"

namespace newton {

namespace {

bool UsableAsSeparator(std::string_view code_point) {
  // Any multi-byte code point is accepted; only single bytes can clash with the number grammar.
  if (code_point.size() != 1) return true;
  const char c = code_point[0];
  const auto uc = static_cast<unsigned char>(c);
  return !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' || c == ' ' ||
           uc < 0x20 || uc == 0x7F);
}

}  // namespace

DecimalSeparator::DecimalSeparator() : DecimalSeparator(".") {}

DecimalSeparator::DecimalSeparator(std::string_view code_point)
    : size_(static_cast<std::uint8_t>(code_point.size())) {
  std::copy(code_point.begin(), code_point.end(), bytes_.begin());
}

DecimalSeparator DecimalSeparator::FromLocale(std::string_view locale_separator) {
  if (locale_separator.empty()) return {};
  std::string_view rest = locale_separator;
  if (!NextCodePoint(rest)) return {};
  // first is the prefix that NextCodePoint consumed, one code point, which is what the constructor
  // copies into its four bytes.
  const std::string_view first = locale_separator.substr(0, locale_separator.size() - rest.size());
  if (!UsableAsSeparator(first)) return {};
  return DecimalSeparator(first);
}

}  // namespace newton
