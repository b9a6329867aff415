#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numerics/wide_int.h"

namespace newton::numerics {

// 5^0 to 5^27, the powers of five that fit one limb (5^27 < 2^63).
inline constexpr unsigned kLargestFivePower = 27;
inline constexpr std::array<std::uint64_t, kLargestFivePower + 1> kFivePowers = [] {
  std::array<std::uint64_t, kLargestFivePower + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// A natural number of any size in 64-bit limbs, least significant first,
// without high zero limbs (zero has none), so that equal numbers have equal
// limbs. The exact decimal conversions (numbers up to about 2^40000) and the
// accurate path of sine and cosine with its constants 2/pi and pi/2 (to
// whatever precision it needs) compute on it. Every operation is exact; the
// preconditions stated below are the caller's to keep and are not checked.
// Schoolbook algorithms: products and quotients cost the product of the
// operands' lengths in limbs.
class Natural {
 public:
  Natural() = default;  // 0
  explicit Natural(std::uint64_t value);
  explicit Natural(U128 value);

  static Natural PowerOfTwo(int exponent);  // exponent >= 0
  static Natural PowerOfFive(unsigned exponent);

  [[nodiscard]] bool IsZero() const { return limbs_.empty(); }
  // Number of significant bits; 0 for zero.
  [[nodiscard]] int BitLength() const;
  // Bit `index` (weight 2^index); false for a negative index and beyond the top.
  [[nodiscard]] bool Bit(int index) const;
  // The limb of weight 2^(64 index); 0 beyond the highest.
  [[nodiscard]] std::uint64_t Limb(std::size_t index) const {
    return index < limbs_.size() ? limbs_[index] : 0;
  }
  // value mod 2^bits, bits >= 0.
  [[nodiscard]] Natural LowBits(int bits) const;
  // floor(value / 2^bits), which must be below 2^128, and whether that
  // dropped a set bit. A negative count shifts left instead (the result must
  // still be below 2^128; nothing is dropped then).
  [[nodiscard]] U128 ShiftRightToWide(int bits, bool& inexact) const;

  Natural& operator+=(const Natural& addend);
  // The subtrahend must not exceed the value.
  Natural& operator-=(const Natural& subtrahend);
  Natural& operator*=(const Natural& factor);
  Natural& operator<<=(int bits);  // bits >= 0
  Natural& operator>>=(int bits);  // bits >= 0; floor
  // value = value * factor + addend.
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
  void MultiplyByPowerOfFive(unsigned exponent);
  // value = floor(value / divisor) for a divisor of one limb, not zero;
  // returns the remainder.
  std::uint64_t DivideSmall(std::uint64_t divisor);

  // The same products and shifts into an existing number, reusing its
  // storage, for loops. `a`, `b` and `value` must not be this number.
  void AssignProduct(const Natural& a, const Natural& b);
  void AssignShiftedRight(const Natural& value, int bits);  // bits >= 0

  // floor(dividend / divisor) and dividend mod divisor, for a divisor above 0
  // (Knuth's algorithm D).
  static Natural Divide(const Natural& dividend, const Natural& divisor, Natural& remainder);
  // The same for a quotient that must be below 2^128, given in 128 bits, and
  // only whether the remainder is zero: neither is built as a Natural.
  static U128 DivideToWide(const Natural& dividend, const Natural& divisor, bool& inexact);

  // The binary operators take their left operand by value and return it
  // moved, so that a temporary's storage is reused.
  friend Natural operator+(Natural a, const Natural& b) {
    a += b;
    return a;
  }
  friend Natural operator-(Natural a, const Natural& b) {
    a -= b;
    return a;
  }
  friend Natural operator*(const Natural& a, const Natural& b) {
    Natural product;
    product.AssignProduct(a, b);
    return product;
  }
  friend Natural operator/(const Natural& a, const Natural& b) {
    Natural remainder;
    return Divide(a, b, remainder);
  }
  friend Natural operator<<(Natural a, int bits) {
    a <<= bits;
    return a;
  }
  friend Natural operator>>(Natural a, int bits) {
    a >>= bits;
    return a;
  }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);
  friend bool operator==(const Natural& a, const Natural& b) = default;

 private:
  void Trim();

  std::vector<std::uint64_t> limbs_;
};

}  // namespace newton::numerics
