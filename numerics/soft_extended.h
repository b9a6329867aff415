#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "numerics/extended_bits.h"

namespace newton::numerics {

// The x87 80-bit extended format in software, for targets whose long double
// is some other format: every operation gives, bit for bit, what the x87 unit
// gives with a 64-bit significand and round to nearest (ties to even), all
// exceptions masked. Results below the normal range are rounded once, to the
// precision the subnormal has; results beyond the largest value become
// infinities; invalid operations give the x87 default NaN (negative, quiet).
// A NaN operand gives itself made quiet; of two NaNs, the one with the larger
// significand (a quiet one before a signalling one) and, of two with equal
// significands, the positive one, as the x87 chooses.
//
// A value holds only canonical encodings: a normal value has its integer bit
// set, a zero or subnormal one has it clear, an infinity has the significand
// 2^63. FromBits maps the encodings the x87 rejects as operands (unnormals,
// pseudo-infinities, pseudo-NaNs) to the default NaN, and a pseudo-denormal to
// the normal encoding of its value.
class SoftExtended {
 public:
  // +0.
  constexpr SoftExtended() = default;

  // The exact value of an integer: every 64-bit integer fits the significand.
  // Implicit, as for a built-in floating type, but only for integer types, so
  // that a floating literal is refused rather than truncated on the way.
  template <std::integral Integer>
  constexpr SoftExtended(Integer value) {  // NOLINT(google-explicit-constructor)
    bool negative = false;
    auto magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<Integer>) {
      if (value < 0) {
        negative = true;
        magnitude = 0 - magnitude;
      }
    }
    if (magnitude != 0) {
      const int shift = std::countl_zero(magnitude);
      bits_ = {negative, static_cast<std::uint16_t>(kExtendedBias + 63 - shift),
               magnitude << static_cast<unsigned>(shift)};
    }
  }

  static SoftExtended FromBits(const ExtendedBits& bits);
  [[nodiscard]] constexpr const ExtendedBits& Bits() const { return bits_; }

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
  // Flips the sign of every value, zeros and NaNs included, as the x87 does.
  friend constexpr SoftExtended operator-(const SoftExtended& a) {
    SoftExtended negated = a;
    negated.bits_.negative = !a.bits_.negative;
    return negated;
  }
  friend constexpr SoftExtended operator+(const SoftExtended& a) { return a; }

  SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
  SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
  SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
  SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered with everything, itself included, so
  // every relation but != is false for it; +0 and -0 are equal.
  friend std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b);
  friend bool operator==(const SoftExtended& a, const SoftExtended& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }

 private:
  static constexpr SoftExtended FromCanonical(const ExtendedBits& bits) {
    SoftExtended value;
    value.bits_ = bits;
    return value;
  }

  ExtendedBits bits_;
};

}  // namespace newton::numerics
