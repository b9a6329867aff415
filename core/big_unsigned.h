#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "core/wide_int.h"

namespace newton {

// high:low / divisor for high < divisor (so the quotient fits 64 bits), with
// the remainder. Portable: 64-bit divisions by 32-bit digits (Knuth's
// algorithm D in base 2^32), unless the target divides 128 by 64 bits itself.
std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                         std::uint64_t& remainder);

// A non-negative integer of any size in 64-bit limbs, least significant
// first, without leading zero limbs (zero has none). Only what the exact
// decimal conversions need: they keep their numbers below about 2^40000.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);
  explicit BigUnsigned(U128 value);

  // 5^exponent.
  static BigUnsigned PowerOfFive(unsigned exponent);

  [[nodiscard]] bool IsZero() const { return limbs_.empty(); }
  [[nodiscard]] int BitLength() const;

  // this = this * factor + addend.
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
  void Multiply(const BigUnsigned& factor);
  void MultiplyByPowerOfFive(unsigned exponent);
  void ShiftLeft(unsigned bits);

  // The integer shifted right by bits, which must leave at most 128 bits,
  // and whether any bit shifted out was set. A negative count shifts left
  // (the result must still fit 128 bits).
  [[nodiscard]] U128 ShiftRight(int bits, bool& inexact) const;

  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

  // floor(dividend / divisor), which must fit 128 bits, and whether the
  // division left a remainder. The divisor must not be zero.
  static U128 Divide(const BigUnsigned& dividend, const BigUnsigned& divisor, bool& inexact);

 private:
  void Trim();

  std::vector<std::uint64_t> limbs_;
};

}  // namespace newton
