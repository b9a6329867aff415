#include "numerics/soft_extended.h"

#include <utility>

#include "numerics/wide_int.h"

// The operations follow the usual scheme of software floating point: unpack
// the operands into an exponent and a significand, work exactly on integers
// (with the bits that fall off the right end remembered, at least as a sticky
// bit), then round and pack once. Every operation ends in RoundAndPack, so the
// rounding of normal, subnormal and overflowing results is written once.

namespace newton::numerics {

namespace {

constexpr int kMaxExponent = kExtendedMaxExponent;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62U;
constexpr std::uint64_t kHalf = kIntegerBit;  // the low word's weight 1/2

constexpr ExtendedBits kDefaultNan{true, kExtendedMaxExponent, kIntegerBit | kQuietBit};

bool IsNanBits(const ExtendedBits& bits) {
  return bits.exponent == kMaxExponent && (bits.significand << 1U) != 0;
}
bool IsInfinityBits(const ExtendedBits& bits) {
  return bits.exponent == kMaxExponent && (bits.significand << 1U) == 0;
}
bool IsZeroBits(const ExtendedBits& bits) { return bits.exponent == 0 && bits.significand == 0; }

ExtendedBits Infinity(bool negative) { return {negative, kExtendedMaxExponent, kIntegerBit}; }
ExtendedBits Zero(bool negative) { return {negative, 0, 0}; }

// The x87's choice when an operand is a NaN: the NaN operand; of two, the one
// with the larger significand (a quiet NaN's is larger than a signalling
// one's), and of two with equal significands the positive one, whatever the
// operation and the order; made quiet.
ExtendedBits PropagateNan(const ExtendedBits& a, const ExtendedBits& b) {
  ExtendedBits result = b;
  if (IsNanBits(a) && IsNanBits(b) && (a.significand << 1U) == (b.significand << 1U)) {
    result.negative = a.negative && b.negative;
  } else if (IsNanBits(a) && (!IsNanBits(b) || (a.significand << 1U) > (b.significand << 1U))) {
    result = a;
  }
  result.significand |= kQuietBit;
  return result;
}

// A 128-bit significand: high is the 64-bit significand proper, low the bits
// below it (bit 63 of low has the weight of half a unit in the last place).
U128 ShiftRightJam(U128 value, int count) {
  if (count == 0) return value;
  if (count < 64) {
    const auto shift = static_cast<unsigned>(count);
    const bool sticky = (value.low << (64U - shift)) != 0;
    return {value.high >> shift, (value.high << (64U - shift)) | (value.low >> shift) |
                                     static_cast<std::uint64_t>(sticky)};
  }
  if (count == 64) return {0, value.high | static_cast<std::uint64_t>(value.low != 0)};
  if (count < 128) {
    const auto shift = static_cast<unsigned>(count - 64);
    const bool sticky = ((value.high << (64U - shift)) | value.low) != 0;
    return {0, (value.high >> shift) | static_cast<std::uint64_t>(sticky)};
  }
  return {0, static_cast<std::uint64_t>((value.high | value.low) != 0)};
}

// Rounds (significand.high + significand.low / 2^64) * 2^(exponent - 16383 - 63)
// to nearest, ties to even, and packs it. The significand is normalized (bit
// 63 of high set); an exponent below 1 is a result below the normal range,
// which is shifted to the subnormal position first and rounded there, once.
ExtendedBits RoundAndPack(bool negative, int exponent, U128 significand) {
  if (exponent >= kMaxExponent) return Infinity(negative);
  if (exponent <= 0) {
    significand = ShiftRightJam(significand, 1 - exponent);
    exponent = 0;
  }
  if (significand.low > kHalf || (significand.low == kHalf && (significand.high & 1U) != 0)) {
    ++significand.high;
    if (significand.high == 0) {
      // Rounded up to the next power of two.
      significand.high = kIntegerBit;
      if (++exponent >= kMaxExponent) return Infinity(negative);
    }
  }
  // A subnormal that rounded up to the smallest normal value.
  if (exponent == 0 && (significand.high & kIntegerBit) != 0) exponent = 1;
  return {negative, static_cast<std::uint16_t>(exponent), significand.high};
}

// RoundAndPack for a significand that may have leading zeros; zero stays a
// zero of the given sign.
ExtendedBits NormalizeRoundAndPack(bool negative, int exponent, U128 significand) {
  if (significand.high == 0) {
    if (significand.low == 0) return Zero(negative);
    significand = {significand.low, 0};
    exponent -= 64;
  }
  const int shift = CountLeadingZeros(significand.high);
  if (shift != 0) {
    const auto s = static_cast<unsigned>(shift);
    significand = {(significand.high << s) | (significand.low >> (64U - s)), significand.low << s};
    exponent -= shift;
  }
  return RoundAndPack(negative, exponent, significand);
}

// The exponent of a finite value as the significand's scale: a subnormal's
// field 0 stands for 1, with no integer bit.
int ScaleExponent(const ExtendedBits& bits) { return bits.exponent == 0 ? 1 : bits.exponent; }

// A nonzero finite value as a normalized significand and its exponent, which
// is below 1 for a subnormal.
struct Unpacked {
  int exponent;
  std::uint64_t significand;
};
Unpacked Normalize(const ExtendedBits& bits) {
  const int shift = CountLeadingZeros(bits.significand);
  return {ScaleExponent(bits) - shift, bits.significand << static_cast<unsigned>(shift)};
}

// |a| + |b| with the given sign; both finite.
ExtendedBits AddMagnitudes(ExtendedBits a, ExtendedBits b, bool negative) {
  if (ScaleExponent(a) < ScaleExponent(b)) std::swap(a, b);
  const int exponent = ScaleExponent(a);
  const U128 addend = ShiftRightJam({b.significand, 0}, exponent - ScaleExponent(b));
  unsigned carry = 0;
  const std::uint64_t high = AddWithCarry(a.significand, addend.high, 0, carry);
  if (carry != 0) {
    // One bit more than the significand holds: the sum is at least 2^64.
    const U128 sum = ShiftRightJam({high, addend.low}, 1);
    return RoundAndPack(negative, exponent + 1, {sum.high | kIntegerBit, sum.low});
  }
  // Two subnormals add up exactly; normalizing here and denormalizing again in
  // RoundAndPack loses nothing.
  return NormalizeRoundAndPack(negative, exponent, {high, addend.low});
}

// a + b for finite operands of opposite signs: the larger magnitude minus the
// smaller, with the larger one's sign; an exact zero is +0.
ExtendedBits SubtractMagnitudes(ExtendedBits a, ExtendedBits b) {
  const int a_exponent = ScaleExponent(a);
  const int b_exponent = ScaleExponent(b);
  if (a_exponent == b_exponent && a.significand == b.significand) return Zero(false);
  if (a_exponent < b_exponent || (a_exponent == b_exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  const int exponent = ScaleExponent(a);
  const U128 subtrahend = ShiftRightJam({b.significand, 0}, exponent - ScaleExponent(b));
  unsigned borrow = 0;
  const std::uint64_t low = SubtractWithBorrow(0, subtrahend.low, 0, borrow);
  const std::uint64_t high = SubtractWithBorrow(a.significand, subtrahend.high, borrow, borrow);
  return NormalizeRoundAndPack(a.negative, exponent, {high, low});
}

ExtendedBits Add(const ExtendedBits& a, const ExtendedBits& b) {
  if (IsNanBits(a) || IsNanBits(b)) return PropagateNan(a, b);
  if (IsInfinityBits(a)) {
    if (IsInfinityBits(b) && a.negative != b.negative) return kDefaultNan;
    return a;
  }
  if (IsInfinityBits(b)) return b;
  if (a.negative == b.negative) return AddMagnitudes(a, b, a.negative);
  return SubtractMagnitudes(a, b);
}

ExtendedBits Subtract(const ExtendedBits& a, ExtendedBits b) {
  // A NaN subtrahend propagates with its own sign.
  if (IsNanBits(a) || IsNanBits(b)) return PropagateNan(a, b);
  b.negative = !b.negative;
  return Add(a, b);
}

ExtendedBits Multiply(const ExtendedBits& a, const ExtendedBits& b) {
  if (IsNanBits(a) || IsNanBits(b)) return PropagateNan(a, b);
  const bool negative = a.negative != b.negative;
  if (IsInfinityBits(a) || IsInfinityBits(b)) {
    if (IsZeroBits(a) || IsZeroBits(b)) return kDefaultNan;
    return Infinity(negative);
  }
  if (IsZeroBits(a) || IsZeroBits(b)) return Zero(negative);
  const Unpacked x = Normalize(a);
  const Unpacked y = Normalize(b);
  // Two significands in [2^63, 2^64) give a product in [2^126, 2^128).
  U128 product = MultiplyWide(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kExtendedBias + 1;
  if ((product.high & kIntegerBit) == 0) {
    product = {(product.high << 1U) | (product.low >> 63U), product.low << 1U};
    --exponent;
  }
  return RoundAndPack(negative, exponent, product);
}

ExtendedBits Divide(const ExtendedBits& a, const ExtendedBits& b) {
  if (IsNanBits(a) || IsNanBits(b)) return PropagateNan(a, b);
  const bool negative = a.negative != b.negative;
  if (IsInfinityBits(a)) return IsInfinityBits(b) ? kDefaultNan : Infinity(negative);
  if (IsInfinityBits(b)) return Zero(negative);
  if (IsZeroBits(b)) return IsZeroBits(a) ? kDefaultNan : Infinity(negative);
  if (IsZeroBits(a)) return Zero(negative);
  const Unpacked x = Normalize(a);
  const Unpacked y = Normalize(b);
  // Restoring division, one quotient bit per step. The partial remainder has
  // 65 bits (remainder_top is its 2^64 bit) and stays below twice the divisor,
  // so the first quotient bit is always 1 and the quotient is normalized.
  int exponent = x.exponent - y.exponent + kExtendedBias;
  std::uint64_t remainder = x.significand;
  bool remainder_top = false;
  if (x.significand < y.significand) {
    remainder_top = true;  // the dividend's integer bit, shifted up
    remainder <<= 1U;
    --exponent;
  }
  std::uint64_t quotient = 0;
  for (int bit = 0; bit < 64; ++bit) {
    quotient <<= 1U;
    if (remainder_top || remainder >= y.significand) {
      remainder -= y.significand;  // modulo 2^64: the true difference is below the divisor
      quotient |= 1U;
    }
    remainder_top = (remainder & kIntegerBit) != 0;
    remainder <<= 1U;
  }
  // One more quotient bit is the rounding bit; what remains is the sticky bit.
  const bool round = remainder_top || remainder >= y.significand;
  if (round) remainder -= y.significand;
  const std::uint64_t low = (round ? kHalf : 0U) | static_cast<std::uint64_t>(remainder != 0);
  return RoundAndPack(negative, exponent, {quotient, low});
}

}  // namespace

SoftExtended SoftExtended::FromBits(const ExtendedBits& bits) {
  SoftExtended value;
  value.bits_ = bits;
  const bool integer_bit = (bits.significand & kIntegerBit) != 0;
  if (bits.exponent == 0) {
    if (integer_bit) value.bits_.exponent = 1;  // a pseudo-denormal: the same value, normal
  } else if (!integer_bit) {
    value.bits_ = kDefaultNan;  // unnormal, pseudo-infinity or pseudo-NaN
  }
  return value;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::FromCanonical(Add(a.bits_, b.bits_));
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::FromCanonical(Subtract(a.bits_, b.bits_));
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::FromCanonical(Multiply(a.bits_, b.bits_));
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::FromCanonical(Divide(a.bits_, b.bits_));
}

std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
  if (IsNanBits(a.bits_) || IsNanBits(b.bits_)) return std::partial_ordering::unordered;
  if (IsZeroBits(a.bits_) && IsZeroBits(b.bits_)) return std::partial_ordering::equivalent;
  if (a.bits_.negative != b.bits_.negative) {
    return a.bits_.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Canonical encodings order as (exponent, significand) pairs by magnitude.
  std::partial_ordering magnitude = std::partial_ordering::equivalent;
  if (a.bits_.exponent != b.bits_.exponent) {
    magnitude = a.bits_.exponent < b.bits_.exponent ? std::partial_ordering::less
                                                    : std::partial_ordering::greater;
  } else if (a.bits_.significand != b.bits_.significand) {
    magnitude = a.bits_.significand < b.bits_.significand ? std::partial_ordering::less
                                                          : std::partial_ordering::greater;
  }
  if (!a.bits_.negative || magnitude == std::partial_ordering::equivalent) return magnitude;
  return magnitude == std::partial_ordering::less ? std::partial_ordering::greater
                                                  : std::partial_ordering::less;
}

}  // namespace newton::numerics
