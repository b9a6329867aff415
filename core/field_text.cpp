/*
 * Reads and writes the fields' reals and 32-bit integers. TextToReal first walks the whole text to
 * split off the sign, integer digits, a separator, fraction digits and an exponent, and only then
 * passes the digit runs to DecimalToExtended. RealToText rounds the exact leading digits from
 * SixteenDigits to 15 and lays them out in fixed or scientific form inside a stack buffer.
 * Integers are decimal or hexadecimal after a prefix, and their range is checked by digit count
 * and magnitude. Every rejection throws EConvertError quoting the text whole.
 */
#include "core/field_text.h"

#include <array>
#include <charconv>
#include <cstring>

#include "core/errors.h"
#include "numerics/decimal_conversion.h"

namespace newton {

using numerics::DecimalToExtended;
using numerics::ExtendedBits;
using numerics::FromBits;
using numerics::kExtendedMaxExponent;
using numerics::LeadingDigits;
using numerics::SixteenDigits;
using numerics::ToBits;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(char c) {
  if (IsDigit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

// Whether all eight bytes are ASCII digits: a byte is one exactly when its
// high nibble is 3 and stays 3 after adding 6 (a carry out of a byte that
// is not a digit can only spoil bytes of a chunk that already fails).
bool EightDigits(const char* p) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, p, sizeof chunk);
  constexpr std::uint64_t kHigh = 0xF0F0'F0F0'F0F0'F0F0ULL;
  return ((chunk & kHigh) | (((chunk + 0x0606'0606'0606'0606ULL) & kHigh) >> 4U)) ==
         0x3333'3333'3333'3333ULL;
}

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    // Entry i holds the two digits of i, so i = 7 gives "07" at offsets 14 and 15.
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The eight decimal digits of value < 10^8, leading zeros included.
void WriteEightDigits(char* out, std::uint32_t value) {
  // Example: 12345678 splits into 1234 and 5678, then into the pairs 12, 34, 56 and 78, each
  // copied as two bytes.
  const std::uint32_t high = value / 10'000;
  const std::uint32_t low = value % 10'000;
  const std::array<std::uint32_t, 4> pairs = {high / 100, high % 100, low / 100, low % 100};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    std::memcpy(out + 2 * i, kDigitPairs.data() + std::size_t{2} * pairs[i], 2);
  }
}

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

// Runs of eight digits are tested a chunk at a time, only where eight bytes remain, and single
// digits finish the run.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i + 8 <= text.size() && EightDigits(text.data() + i)) i += 8;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

std::int32_t ReadHex(std::string_view text, std::string_view digits, bool negative) {
  if (digits.empty()) FailInteger(text);
  std::uint32_t pattern = 0;
  int significant = 0;
  for (const char c : digits) {
    if (!IsHexDigit(c)) FailInteger(text);
    // Leading zeros do not count, so "$000000001" is accepted while a ninth significant digit
    // fails; 0U - pattern is the two's complement, so "-$1" is -1.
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
    // At most ten significant digits keep magnitude below 10^10, which fits 64 bits, before the
    // range check.
    if (++significant > 10) FailInteger(text);
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (magnitude > limit) FailInteger(text);
  auto pattern = static_cast<std::uint32_t>(magnitude);
  // Example: "-2147483648" has magnitude 2^31, and 0 - 2^31 modulo 2^32 is the pattern of the
  // lowest int32.
  if (negative) pattern = 0U - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

Extended TextToReal(std::string_view text, const DecimalSeparator& decimal_separator) {
  const std::string_view separator = decimal_separator.Text();

  // Check the whole grammar first; only digits then reach the conversion.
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
  // A separator with no digits is allowed, but with neither digits nor a separator there is no
  // number.
  if (integer_digits.empty() && !has_separator) FailReal(text);

  bool exponent_negative = false;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    // The 500 limit keeps exponent below 5000; "1e5000" reads 500 and leaves a 0 that the end
    // check rejects.
    while (i < text.size() && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
  }
  i = SkipSpaces(text, i);
  if (i != text.size()) FailReal(text);

  const std::optional<ExtendedBits> bits = DecimalToExtended(
      integer_digits, fraction_digits, exponent_negative ? -exponent : exponent, negative);
  // When DecimalToExtended gives no bits, the text fails with the same message as a grammar error.
  if (!bits) FailReal(text);
  return FromBits(*bits);
}

std::string RealToText(Extended value, const DecimalSeparator& decimal_separator) {
  const ExtendedBits bits = ToBits(value);
  if (bits.exponent == kExtendedMaxExponent) {
    // With the exponent all ones, set fraction bits below the integer bit mean a NaN and none mean
    // an infinity.
    if ((bits.significand << 1U) != 0) return "NAN";
    return bits.negative ? "-INF" : "INF";
  }
  if (bits.exponent == 0 || bits.significand == 0) return "0";

  // The exact value's first 16 digits decide: a 16th digit of 5 or more
  // rounds the 15 before it up.
  const LeadingDigits leading = SixteenDigits(bits);
  constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
  // Example: 1.5 gives digits 1500000000000000 and exponent -15, so mantissa is 150000000000000
  // and e is 1; a round-up from 999999999999999 to 10^15 becomes 10^14 with e one higher.
  std::uint64_t mantissa = leading.digits / 10;
  // magnitude = 0.d1...dk * 10^e
  int e = leading.exponent + 16;
  if (leading.digits % 10 >= 5 && ++mantissa == kTen15) {
    mantissa = kTen15 / 10;
    ++e;
  }
  // The 15 digits, as a leading zero and two runs of eight.
  std::array<char, 16> padded{};
  WriteEightDigits(padded.data(), static_cast<std::uint32_t>(mantissa / 100'000'000));
  WriteEightDigits(padded.data() + 8, static_cast<std::uint32_t>(mantissa % 100'000'000));
  // mantissa is below 10^15, so the first byte is always a zero and is skipped; it is at least
  // 10^14, so digits[0] is nonzero and the trailing-zero loop stops.
  const char* const digits = padded.data() + 1;
  std::size_t k = padded.size() - 1;
  while (digits[k - 1] == '0') --k;
  const auto count = static_cast<int>(k);
  const std::string_view separator = decimal_separator.Text();

  std::array<char, 48> buffer{};
  std::size_t size = 0;
  const auto put = [&](std::string_view part) {
    std::memcpy(buffer.data() + size, part.data(), part.size());
    size += part.size();
  };
  const auto put_zeros = [&](int n) {
    std::memset(buffer.data() + size, '0', static_cast<std::size_t>(n));
    size += static_cast<std::size_t>(n);
  };
  const std::string_view all(digits, k);
  if (bits.negative) put("-");
  // e from -3 to 0 covers 0.0001 up to below 1, with -e zeros after the separator; 0.0001 has e =
  // -3 and is written "0.0001".
  if (e >= -3 && e <= 0) {
    put("0");
    put(separator);
    put_zeros(-e);
    put(all);
  } else if (e > 0 && e <= 15) {
    // When there are no more digits than integer places, zeros fill the rest: 1000 has e = 4 and
    // one digit, so it is written "1" then "000".
    if (count <= e) {
      put(all);
      put_zeros(e - count);
    } else {
      put(all.substr(0, static_cast<std::size_t>(e)));
      put(separator);
      put(all.substr(static_cast<std::size_t>(e)));
    }
  } else {
    put(all.substr(0, 1));
    if (count > 1) {
      put(separator);
      put(all.substr(1));
    }
    put("E");
    // The exponent written is e - 1 because one digit stands before the separator; 1E15 has e =
    // 16.
    const auto result = std::to_chars(buffer.data() + size, buffer.data() + buffer.size(), e - 1);
    size = static_cast<std::size_t>(result.ptr - buffer.data());
  }
  return {buffer.data(), size};
}

std::int32_t TextToInteger(std::string_view text) {
  std::size_t i = SkipSpaces(text, 0);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::string_view number = text.substr(i);
  // "0x" is tested before the one-character prefixes, and the sign comes before any prefix, as in
  // "-$FF".
  if (number.starts_with("0x") || number.starts_with("0X")) {
    return ReadHex(text, number.substr(2), negative);
  }
  if (number.starts_with('$') || number.starts_with('x') || number.starts_with('X')) {
    return ReadHex(text, number.substr(1), negative);
  }
  return ReadDecimal(text, number, negative);
}

std::string IntegerToText(std::int32_t value) {
  // Twelve bytes hold the longest result, "-2147483648", which has eleven characters.
  std::array<char, 12> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

}  // namespace newton
