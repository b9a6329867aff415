#include "numerics/decimal_conversion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "numerics/natural.h"
#include "numerics/wide_int.h"

namespace newton::numerics {

namespace {

// The extended format: value = significand * 2^(biased - 16446) for normal
// values, significand * 2^-16445 for subnormals. So a result's last place is
// 2^lsb with lsb from -16445 (subnormals and the lowest binade) up to 16320
// (the largest binade).
constexpr int kExponentOfLastPlaceOffset = kExtendedBias + 63;       // 16446
constexpr long kSmallestLastPlace = 1 - kExponentOfLastPlaceOffset;  // -16445
constexpr int kLargestBiased = kExtendedMaxExponent - 1;

// Every number halfway between two adjacent extended values of a binade,
// every value of it and its upper end 2^(top+1) is j * 2^t with t the place
// of the rounding bit and j <= 2^65: for t < 0 that is j * 5^-t * 10^t, of
// at most log10(2^65 * 5^-t) + 1 significant digits, and for t >= 0 an
// integer below 2^(65+t). Two decimals of that many digits one unit in the
// last digit apart therefore have no such number strictly between them: the
// digits after the first SignificantDigits(t) decide the rounding only by
// being non-zero. Subnormals (t = -16446) need the most: 11,516 with the
// rounding up of log10 2 and log10 5 below.
long SignificantDigits(long t) {
  const long twos = 65 + std::max(t, 0L);
  const long fives = std::max(-t, 0L);
  return (twos * 30103 + fives * 69898) / 100000 + 2;  // log10 2 < 0.30103, log10 5 < 0.69898
}
// Digits read for a first attempt on a longer text: the value then lies in
// an interval 10^-37 of its size wide, which almost never holds a halfway
// point or a change of binade.
constexpr std::size_t kFirstAttemptDigits = 38;

constexpr std::array<std::uint64_t, 20> kTenPowers = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

int BitLength(U128 value) {
  return value.high != 0 ? 128 - CountLeadingZeros(value.high) : 64 - CountLeadingZeros(value.low);
}

// value shifted right by bits (left when bits is negative; nothing may be
// shifted out then), and whether a set bit was shifted out.
U128 Shift(U128 value, int bits, bool& inexact) {
  inexact = false;
  if (bits == 0) return value;
  if (bits < 0) {
    const auto left = static_cast<unsigned>(-bits);
    if (left >= 64) return {value.low << (left - 64), 0};
    return {(value.high << left) | (value.low >> (64 - left)), value.low << left};
  }
  const auto right = static_cast<unsigned>(bits);
  if (right >= 128) {
    inexact = value.high != 0 || value.low != 0;
    return {};
  }
  if (right >= 64) {
    inexact = value.low != 0 || (right > 64 && (value.high << (128 - right)) != 0);
    return {0, value.high >> (right - 64)};
  }
  inexact = (value.low << (64 - right)) != 0;
  return {value.high >> right, (value.low >> right) | (value.high << (64 - right))};
}

// Rounds quotient * 2^(lsb - 1) to nearest, ties to even, where the exact
// value exceeds it when inexact is set; quotient < 2^65 has the result's
// significand in all but its last bit. Empty when the result is beyond the
// largest extended.
std::optional<ExtendedBits> Round(U128 quotient, bool inexact, long lsb, bool negative) {
  std::uint64_t significand = (quotient.high << 63U) | (quotient.low >> 1U);
  const bool half = (quotient.low & 1U) != 0;
  if (half && (inexact || (significand & 1U) != 0)) {
    if (significand == ~0ULL) {
      significand = kIntegerBit;
      ++lsb;
    } else {
      ++significand;
    }
  }
  ExtendedBits bits;
  bits.negative = negative;
  bits.significand = significand;
  // Below the normal range lsb is -16445 and the integer bit clear: a
  // subnormal; a carry into the integer bit makes it the smallest normal.
  if ((significand & kIntegerBit) != 0) {
    const long biased = lsb + kExponentOfLastPlaceOffset;
    if (biased > kLargestBiased) return std::nullopt;
    bits.exponent = static_cast<std::uint16_t>(biased);
  }
  return bits;
}

// 5^kCachedFivePower, made once (about 4.8 kB): a decimal exponent below
// -kCachedFivePower / 2 divides by it, its numerator multiplied by the few
// fives it has too many, instead of making a power of five of its own:
// that halves the work of reading the longest exact texts, those near
// subnormal halfway points.
constexpr unsigned kCachedFivePower = 16500;

const Natural& CachedFivePower() {
  static const Natural power = Natural::PowerOfFive(kCachedFivePower);
  return power;
}

// The power of five that a decimal of exponent q < 0 divides by: 5^-q, or
// 5^kCachedFivePower with Extra() more fives in the numerator.
class Divisor {
 public:
  explicit Divisor(long q) {
    if (q >= 0) return;
    const auto b = static_cast<unsigned long>(-q);
    if (b > kCachedFivePower / 2 && b <= kCachedFivePower) {
      power_ = &CachedFivePower();
      extra_ = kCachedFivePower - static_cast<unsigned>(b);
    } else {
      own_ = Natural::PowerOfFive(static_cast<unsigned>(b));
    }
  }
  Divisor(const Divisor&) = delete;
  Divisor& operator=(const Divisor&) = delete;
  ~Divisor() = default;

  [[nodiscard]] const Natural& Power() const { return power_ != nullptr ? *power_ : own_; }
  [[nodiscard]] unsigned Extra() const { return extra_; }

 private:
  Natural own_;
  const Natural* power_ = nullptr;
  unsigned extra_ = 0;
};

// A decimal number n * 10^q, n > 0, scaled exactly by powers of two. For
// q < 0 it is kept as n' / 5^c * 2^q with n' = n * 5^(c + q).
class Decimal {
 public:
  Decimal(Natural n, long q, const Divisor& divisor)
      : n_(std::move(n)), q_(q), five_power_(divisor.Power()) {
    if (q_ >= 0) {
      n_.MultiplyByPowerOfFive(static_cast<unsigned>(q_));  // n_ = n * 5^q
    } else if (divisor.Extra() != 0) {
      n_.MultiplyByPowerOfFive(divisor.Extra());
    }
  }

  // floor(log2(n * 10^q)).
  [[nodiscard]] long BinaryExponent() const {
    if (q_ >= 0) return n_.BitLength() - 1 + q_;
    // n * 10^q = n' / 5^c * 2^q, and n' / 5^c lies in [2^(d-1), 2^(d+1))
    // for d the difference of the bit lengths.
    const long d = n_.BitLength() - five_power_.BitLength();
    bool at_least = false;
    if (d >= 0) {
      at_least = n_ >= five_power_ << static_cast<int>(d);
    } else {
      at_least = n_ << static_cast<int>(-d) >= five_power_;
    }
    return (at_least ? d : d - 1) + q_;
  }

  // floor(n * 10^q / 2^k), which must be below 2^128, and whether that
  // dropped anything.
  U128 Truncate(long k, bool& inexact) const {
    if (q_ >= 0) return n_.ShiftRightToWide(static_cast<int>(k - q_), inexact);
    const long shift = q_ - k;  // n * 10^q / 2^k = n' * 2^shift / 5^c
    if (shift >= 0)
      return Natural::DivideToWide(n_ << static_cast<int>(shift), five_power_, inexact);
    return Natural::DivideToWide(n_, five_power_ << static_cast<int>(-shift), inexact);
  }

 private:
  Natural n_;
  long q_;
  const Natural& five_power_;
};

// The last place of the result for a value in [2^exponent, 2^(exponent+1)).
long LastPlace(long binary_exponent) { return std::max(binary_exponent - 63, kSmallestLastPlace); }

// The integer part and fraction part seen as one string of digits.
class Digits {
 public:
  Digits(std::string_view integer, std::string_view fraction)
      : integer_(integer), fraction_(fraction) {}

  [[nodiscard]] std::size_t Size() const { return integer_.size() + fraction_.size(); }

  // Index of the first digit that is not '0', or Size().
  [[nodiscard]] std::size_t FirstNonZero() const {
    const std::size_t in_integer = SkipZeros(integer_);
    if (in_integer < integer_.size()) return in_integer;
    return integer_.size() + SkipZeros(fraction_);
  }

  // One past the index of the last digit that is not '0', or 0.
  [[nodiscard]] std::size_t EndOfNonZero() const {
    const std::size_t in_fraction = EndOfNonZero(fraction_);
    if (in_fraction > 0) return integer_.size() + in_fraction;
    return EndOfNonZero(integer_);
  }

  // The integer the digits from begin to end spell, in at most 19 digits.
  [[nodiscard]] std::uint64_t Small(std::size_t begin, std::size_t end) const {
    std::uint64_t value = 0;
    ForEach(begin, end, [&](char c) { value = value * 10 + static_cast<unsigned>(c - '0'); });
    return value;
  }

  // The integer the digits from begin to end spell, of any length.
  [[nodiscard]] Natural Big(std::size_t begin, std::size_t end) const {
    Natural value;
    std::uint64_t chunk = 0;
    std::size_t in_chunk = 0;
    ForEach(begin, end, [&](char c) {
      chunk = chunk * 10 + static_cast<unsigned>(c - '0');
      if (++in_chunk == 19) {
        value.MultiplyAdd(kTenPowers[19], chunk);
        chunk = 0;
        in_chunk = 0;
      }
    });
    if (in_chunk > 0) value.MultiplyAdd(kTenPowers[in_chunk], chunk);
    return value;
  }

 private:
  static constexpr std::uint64_t kEightZeros = 0x3030'3030'3030'3030ULL;

  static std::uint64_t Load8(const char* p) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
  }

  static std::size_t SkipZeros(std::string_view s) {
    std::size_t i = 0;
    while (i + 8 <= s.size() && Load8(s.data() + i) == kEightZeros) i += 8;
    while (i < s.size() && s[i] == '0') ++i;
    return i;
  }

  static std::size_t EndOfNonZero(std::string_view s) {
    std::size_t end = s.size();
    while (end >= 8 && Load8(s.data() + end - 8) == kEightZeros) end -= 8;
    while (end > 0 && s[end - 1] == '0') --end;
    return end;
  }

  template <typename Function>
  void ForEach(std::size_t begin, std::size_t end, Function&& function) const {
    for (std::size_t i = begin; i < end && i < integer_.size(); ++i) function(integer_[i]);
    const std::size_t from = std::max(begin, integer_.size()) - integer_.size();
    const std::size_t to = end - std::min(end, integer_.size());
    for (std::size_t i = from; i < to; ++i) function(fraction_[i]);
  }

  std::string_view integer_;
  std::string_view fraction_;
};

// d * 10^q correctly rounded, for d < 10^19 and |q| <= 27: the product or
// quotient is formed exactly in 128 bits.
std::optional<ExtendedBits> RoundSmall(std::uint64_t d, long q, bool negative) {
  bool inexact = false;
  long exponent = 0;  // the binary exponent of the top bit of the value
  U128 quotient;      // 65 bits: the significand and the rounding bit
  if (q >= 0) {
    // d * 5^q < 2^64 * 2^63 exactly, times 2^q.
    const U128 product = MultiplyWide(d, kFivePowers[static_cast<std::size_t>(q)]);
    const int length = BitLength(product);
    exponent = length - 1 + q;
    quotient = Shift(product, length - 65, inexact);
  } else {
    // d * 10^q = d' * 2^64 / 5^b * 2^(-64 - zeros - b), with d' = d shifted
    // up to 64 bits, and the quotient floor(d' * 2^64 / 5^b) of 65 to 126
    // bits formed in two 128-by-64-bit steps; its remainder is sticky.
    const std::uint64_t five = kFivePowers[static_cast<std::size_t>(-q)];
    const int zeros = CountLeadingZeros(d);
    const std::uint64_t normalized = d << static_cast<unsigned>(zeros);
    std::uint64_t remainder = 0;
    const std::uint64_t high = normalized / five;
    const std::uint64_t low = DivideWide(normalized % five, 0, five, remainder);
    const U128 full{high, low};
    const int length = BitLength(full);
    exponent = length - 1 - 64 - zeros + q;
    quotient = Shift(full, length - 65, inexact);
    inexact = inexact || remainder != 0;
  }
  return Round(quotient, inexact, exponent - 63, negative);
}

std::optional<ExtendedBits> RoundBig(const Decimal& value, bool sticky, bool negative) {
  const long lsb = LastPlace(value.BinaryExponent());
  bool inexact = false;
  const U128 quotient = value.Truncate(lsb - 1, inexact);
  return Round(quotient, inexact || sticky, lsb, negative);
}

}  // namespace

std::optional<ExtendedBits> DecimalToExtended(std::string_view integer_digits,
                                              std::string_view fraction_digits, int exponent,
                                              bool negative) {
  ExtendedBits zero;
  zero.negative = negative;
  const Digits digits(integer_digits, fraction_digits);
  const std::size_t first = digits.FirstNonZero();
  if (first == digits.Size()) return zero;
  const std::size_t end = digits.EndOfNonZero();
  const std::size_t count = end - first;
  // |value| = 0.d1d2...dcount * 10^point lies in [10^(point-1), 10^point).
  const long long point =
      static_cast<long long>(integer_digits.size()) - static_cast<long long>(first) + exponent;
  // 10^4933 is beyond the largest extended (about 1.19 * 10^4932), and
  // 10^-4951 below half the smallest subnormal (about 1.82 * 10^-4951).
  if (point > 4933) return std::nullopt;
  if (point < -4950) return zero;

  if (count <= 19) {
    const long q = static_cast<long>(point) - static_cast<long>(count);
    const std::uint64_t d = digits.Small(first, end);
    if (q >= -static_cast<long>(kLargestFivePower) && q <= static_cast<long>(kLargestFivePower)) {
      return RoundSmall(d, q, negative);
    }
    const Divisor five_power(q);
    return RoundBig(Decimal(Natural(d), q, five_power), false, negative);
  }

  if (count <= kFirstAttemptDigits) {
    const long q = static_cast<long>(point) - static_cast<long>(count);
    const Divisor five_power(q);
    return RoundBig(Decimal(digits.Big(first, end), q, five_power), false, negative);
  }

  // The value lies strictly between low = the first digits and high = low
  // plus one unit in their last place. When no multiple of the rounding
  // bit's place lies in (low, high], every value in between (the text's
  // included) truncates to the same quotient, never exactly: it rounds as
  // low with a sticky bit.
  long lsb = 0;
  {
    const long q = static_cast<long>(point) - static_cast<long>(kFirstAttemptDigits);
    const Divisor five_power(q);
    Natural n = digits.Big(first, first + kFirstAttemptDigits);
    Natural n_above = n;
    n_above.MultiplyAdd(1, 1);
    const Decimal low(std::move(n), q, five_power);
    const Decimal high(std::move(n_above), q, five_power);
    lsb = LastPlace(low.BinaryExponent());
    bool low_inexact = false;
    bool high_inexact = false;
    const U128 low_quotient = low.Truncate(lsb - 1, low_inexact);
    const U128 high_quotient = high.Truncate(lsb - 1, high_inexact);
    if (low_quotient.high == high_quotient.high && low_quotient.low == high_quotient.low) {
      return Round(low_quotient, true, lsb, negative);
    }
  }

  // Otherwise exactly, on as many digits as the binade's halfway points can
  // have (the value's binade is low's or, past a power of two, the next).
  const auto needed =
      static_cast<std::size_t>(std::max(SignificantDigits(lsb - 1), SignificantDigits(lsb)));
  const std::size_t used = std::min(count, needed);
  const long q = static_cast<long>(point) - static_cast<long>(used);
  const Divisor five_power(q);
  return RoundBig(Decimal(digits.Big(first, first + used), q, five_power), count > used, negative);
}

namespace {

// floor(log10(2) * 2^32): floor(e * log10 2) for |e| < 2^15 is
// (e * kLog10Of2) >> 32 or one less, which the digit count then corrects.
constexpr std::int64_t kLog10Of2 = 1292913986;

// floor(m * 2^e * 10^j), or a value of 2^64 or more when it does not fit.
std::uint64_t Scaled(std::uint64_t m, long e, long j) {
  constexpr std::uint64_t kTooLarge = ~0ULL;
  bool inexact = false;
  if (j >= 0 && j <= static_cast<long>(kLargestFivePower)) {
    // m * 5^j exactly in 128 bits, times 2^(e + j).
    const U128 product = MultiplyWide(m, kFivePowers[static_cast<std::size_t>(j)]);
    const long shift = -(e + j);
    if (BitLength(product) - shift > 64) return kTooLarge;
    const U128 result = Shift(product, static_cast<int>(std::min(shift, 128L)), inexact);
    return result.high != 0 ? kTooLarge : result.low;
  }
  if (j < 0 && j >= -static_cast<long>(kLargestFivePower) && e >= 0 && e < 64) {
    // floor(m * 2^e / 10^k) = floor(floor(m * 2^e / 5^k) / 2^k), k = -j.
    const std::uint64_t five = kFivePowers[static_cast<std::size_t>(-j)];
    const U128 value = Shift({0, m}, static_cast<int>(-e), inexact);
    std::uint64_t remainder = 0;
    const std::uint64_t high = value.high / five;
    const std::uint64_t low = DivideWide(value.high % five, value.low, five, remainder);
    const U128 result = Shift({high, low}, static_cast<int>(-j), inexact);
    return result.high != 0 ? kTooLarge : result.low;
  }
  if (j > static_cast<long>(kLargestFivePower) && j <= 2 * static_cast<long>(kLargestFivePower)) {
    // Small values (residuals near 10^-19): m * 5^27 * 5^(j - 27) exactly
    // in 192 bits, times 2^(e + j).
    const U128 first = MultiplyWide(m, kFivePowers[kLargestFivePower]);
    const std::uint64_t factor = kFivePowers[static_cast<std::size_t>(j) - kLargestFivePower];
    const U128 low = MultiplyWide(first.low, factor);
    const U128 high = MultiplyWide(first.high, factor);
    unsigned carry = 0;
    const std::array<std::uint64_t, 4> limbs = {low.low, AddWithCarry(low.high, high.low, 0, carry),
                                                high.high + carry, 0};
    const long shift = -(e + j);
    const int length = limbs[2] != 0   ? 192 - CountLeadingZeros(limbs[2])
                       : limbs[1] != 0 ? 128 - CountLeadingZeros(limbs[1])
                                       : 64 - CountLeadingZeros(limbs[0]);
    if (length - shift > 64) return kTooLarge;
    if (shift >= 192) return 0;
    const auto word = static_cast<std::size_t>(shift / 64);
    const auto bit = static_cast<unsigned>(shift % 64);
    return bit == 0 ? limbs[word] : (limbs[word] >> bit) | (limbs[word + 1] << (64 - bit));
  }
  // Exactly with big integers: m * 5^j * 2^(e + j) for j >= 0, and
  // m * 2^(e - k) / 5^k for k = -j > 0.
  U128 result;
  if (j >= 0) {
    Natural product(m);
    product.MultiplyByPowerOfFive(static_cast<unsigned>(j));
    const long shift = -(e + j);
    if (product.BitLength() - shift > 64) return kTooLarge;
    result = product.ShiftRightToWide(static_cast<int>(shift), inexact);
  } else {
    const auto k = static_cast<unsigned>(-j);
    Natural dividend(m);
    Natural divisor = Natural::PowerOfFive(k);
    const long shift = e - static_cast<long>(k);
    if (shift >= 0) {
      dividend <<= static_cast<int>(shift);
    } else {
      divisor <<= static_cast<int>(-shift);
    }
    if (dividend.BitLength() - divisor.BitLength() > 64) return kTooLarge;
    result = Natural::DivideToWide(dividend, divisor, inexact);
  }
  return result.high != 0 ? kTooLarge : result.low;
}

}  // namespace

LeadingDigits SixteenDigits(const ExtendedBits& bits) {
  const long e =
      (bits.exponent == 0 ? 1 : bits.exponent) - static_cast<long>(kExponentOfLastPlaceOffset);
  const std::uint64_t m = bits.significand;
  const long top = e + 63 - CountLeadingZeros(m);  // |value| in [2^top, 2^(top+1))
  long x = static_cast<long>((static_cast<std::int64_t>(top) * kLog10Of2) >> 32U);
  // x is floor(log10 |value|) or one less; digits = floor(|value| * 10^(15-x))
  // then has 16 or 17 digits, and a 17th is dropped (floor of a floor).
  for (;;) {
    std::uint64_t digits = Scaled(m, e, 15 - x);
    if (digits < kTenPowers[15]) {
      --x;
      continue;
    }
    if (digits >= kTenPowers[17]) {
      ++x;
      continue;
    }
    if (digits >= kTenPowers[16]) {
      digits /= 10;
      ++x;
    }
    return {digits, static_cast<int>(x - 15)};
  }
}

}  // namespace newton::numerics
