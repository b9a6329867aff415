#include "core/decimal_separator.h"

#include <algorithm>

namespace newton {

namespace {

// Length in bytes of the well-formed UTF-8 code point at the start of text,
// or 0 when it does not begin with one (overlong forms, surrogates and values
// above U+10FFFF are not well-formed).
std::size_t FirstCodePointLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned min_second = 0x80;
  unsigned max_second = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) min_second = 0xA0;
    if (lead == 0xED) max_second = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) min_second = 0x90;
    if (lead == 0xF4) max_second = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < min_second || byte(1) > max_second) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool UsableAsSeparator(std::string_view code_point) {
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
  const std::size_t length = FirstCodePointLength(locale_separator);
  const std::string_view first = locale_separator.substr(0, length);
  if (length == 0 || !UsableAsSeparator(first)) return {};
  return DecimalSeparator(first);
}

}  // namespace newton
