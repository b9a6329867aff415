#include "core/field_text.h"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale, uselocale

#include <array>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/errors.h"

namespace newton {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(char c) {
  if (IsDigit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

// The C library's conversions are steered to the "C" locale so that a locale
// set by the application (Qt calls setlocale) never changes their digits or
// decimal point. The locale is made once and lives until exit.
locale_t CLocale() {
  static const locale_t c_locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
    if (made == nullptr) throw std::bad_alloc();
    return made;
  }();
  return c_locale;
}

// Makes the C locale the calling thread's locale while it lives, for C
// library calls that have no _l variant (snprintf).
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// Sets the rounding mode while it lives and restores the one before.
class RoundingScope {
 public:
  explicit RoundingScope(int mode) : previous_(std::fegetround()) { std::fesetround(mode); }
  ~RoundingScope() { std::fesetround(previous_); }
  RoundingScope(const RoundingScope&) = delete;
  RoundingScope& operator=(const RoundingScope&) = delete;

 private:
  int previous_;
};

[[noreturn]] void FailReal(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void FailInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

std::int32_t ReadHex(std::string_view text, std::string_view digits, bool negative) {
  if (digits.empty()) FailInteger(text);
  std::uint32_t pattern = 0;
  int significant = 0;
  for (const char c : digits) {
    if (!IsHexDigit(c)) FailInteger(text);
    if (significant == 0 && c == '0') continue;
    if (++significant > 8) FailInteger(text);
    pattern = (pattern << 4U) | HexValue(c);
  }
  if (negative) pattern = 0U - pattern;
  return static_cast<std::int32_t>(pattern);
}

std::int32_t ReadDecimal(std::string_view text, std::string_view digits, bool negative) {
  if (digits.empty()) FailInteger(text);
  std::uint64_t magnitude = 0;
  int significant = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) FailInteger(text);
    if (significant == 0 && c == '0') continue;
    if (++significant > 10) FailInteger(text);
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (magnitude > limit) FailInteger(text);
  auto pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) pattern = 0U - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

Extended TextToReal(std::string_view text, const DecimalSeparator& decimal_separator) {
  const std::string_view separator = decimal_separator.Text();

  // Check the whole grammar first, then hand the C library a canonical ASCII
  // copy ("-123.456e-78") that it cannot read differently from us.
  std::size_t i = SkipSpaces(text, 0);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integer_begin = i;
  i = SkipDigits(text, i);
  const std::string_view integer_digits = text.substr(integer_begin, i - integer_begin);
  const bool has_separator = text.substr(i).starts_with(separator);
  if (has_separator) i += separator.size();
  const std::size_t fraction_begin = i;
  i = SkipDigits(text, i);
  const std::string_view fraction_digits = text.substr(fraction_begin, i - fraction_begin);
  if (integer_digits.empty() && !has_separator) FailReal(text);

  bool exponent_negative = false;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    while (i < text.size() && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
  }
  i = SkipSpaces(text, i);
  if (i != text.size()) FailReal(text);

  std::string canonical;
  canonical.reserve(integer_digits.size() + fraction_digits.size() + 12);
  if (negative) canonical += '-';
  canonical += integer_digits.empty() ? std::string_view("0") : integer_digits;
  canonical += '.';
  canonical += fraction_digits.empty() ? std::string_view("0") : fraction_digits;
  canonical += exponent_negative ? "e-" : "e";
  canonical += std::to_string(exponent);

  // glibc's strtold is correctly rounded in the current rounding mode and
  // reports ERANGE for subnormal results too, so only an infinite result
  // (the value is beyond the largest extended) is a failure.
  char* end = nullptr;
  Extended value = 0;
  {
    const RoundingScope nearest(FE_TONEAREST);
    value = strtold_l(canonical.c_str(), &end, CLocale());
  }
  if (end != canonical.c_str() + canonical.size() || std::isinf(value)) FailReal(text);
  return value;
}

std::string RealToText(Extended value, const DecimalSeparator& decimal_separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) return "0";

  // The first 16 significant digits of the exact binary value: glibc prints
  // exactly and honours the rounding mode, so truncating is exact, and the
  // 16th digit decides the rounding to 15 digits.
  std::array<char, 48> printed{};
  {
    const CLocaleScope c_locale;
    const RoundingScope toward_zero(FE_TOWARDZERO);
    std::snprintf(printed.data(), printed.size(), "%.15Le", std::fabs(value));
  }
  // printed holds "d.ddddddddddddddde[+-]x..."
  std::uint64_t mantissa = static_cast<unsigned>(printed[0] - '0');
  for (std::size_t k = 2; k <= 15; ++k) {
    mantissa = mantissa * 10 + static_cast<unsigned>(printed[k] - '0');
  }
  int scientific_exponent = 0;
  const char* exponent_begin = printed.data() + 18;
  if (*exponent_begin == '+') ++exponent_begin;
  std::from_chars(exponent_begin, printed.data() + std::char_traits<char>::length(printed.data()),
                  scientific_exponent);
  constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
  if (printed[16] >= '5' && ++mantissa == kTen15) {
    mantissa = kTen15 / 10;
    ++scientific_exponent;
  }
  std::string digits = std::to_string(mantissa);
  digits.erase(digits.find_last_not_of('0') + 1);
  const auto k = static_cast<int>(digits.size());
  // magnitude = 0.d1...dk * 10^e
  const int e = scientific_exponent + 1;
  const std::string_view separator = decimal_separator.Text();

  std::string text;
  if (value < 0) text += '-';
  if (e >= -3 && e <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-e), '0');
    text += digits;
  } else if (e > 0 && e <= 15) {
    if (k <= e) {
      text += digits;
      text.append(static_cast<std::size_t>(e - k), '0');
    } else {
      text.append(digits, 0, static_cast<std::size_t>(e));
      text += separator;
      text.append(digits, static_cast<std::size_t>(e));
    }
  } else {
    text += digits[0];
    if (k > 1) {
      text += separator;
      text.append(digits, 1);
    }
    text += 'E';
    text += IntegerToText(e - 1);
  }
  return text;
}

std::int32_t TextToInteger(std::string_view text) {
  std::size_t i = SkipSpaces(text, 0);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::string_view number = text.substr(i);
  if (number.starts_with("0x") || number.starts_with("0X")) {
    return ReadHex(text, number.substr(2), negative);
  }
  if (number.starts_with('$') || number.starts_with('x') || number.starts_with('X')) {
    return ReadHex(text, number.substr(1), negative);
  }
  return ReadDecimal(text, number, negative);
}

std::string IntegerToText(std::int32_t value) {
  std::array<char, 12> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

}  // namespace newton
