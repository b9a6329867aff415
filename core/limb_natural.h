#pragma once

#include <cstdint>
#include <vector>

// Natural numbers of any size on 64-bit limbs, for the accurate path of sine
// and cosine and for the constants 2/pi and pi/2 it computes to whatever
// precision it needs. Only the operations those need, written for clarity
// over speed: the fast path never comes here.
namespace newton::trig {

// Limbs least significant first, without high zero limbs (zero has none),
// so that equal numbers have equal limbs.
struct Natural {
  std::vector<std::uint64_t> limbs;

  friend bool operator==(const Natural&, const Natural&) = default;
};

Natural FromLimb(std::uint64_t value);
Natural PowerOfTwo(int exponent);

// Number of significant bits; 0 for zero.
int BitLength(const Natural& value);
bool Bit(const Natural& value, int index);
// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Natural& a, const Natural& b);

Natural Add(const Natural& a, const Natural& b);
// a - b; a must not be below b.
Natural Subtract(const Natural& a, const Natural& b);
Natural Multiply(const Natural& a, const Natural& b);
// floor(a / divisor) for a divisor from 1 to 2^32 - 1, which lets the
// portable path divide 64-bit halves of a limb without a wider type.
Natural DivideSmall(const Natural& a, std::uint32_t divisor);
// floor(a / b) for b > 0.
Natural Divide(const Natural& a, const Natural& b);
Natural ShiftLeft(const Natural& value, int bits);
Natural ShiftRight(const Natural& value, int bits);  // floor(value / 2^bits)
Natural LowBits(const Natural& value, int bits);     // value mod 2^bits
// The same in place or into a given number, reusing its storage, for the
// loops of the accurate path. `product` and `result` must not be an operand.
void AddTo(Natural& sum, const Natural& addend);
void MultiplyInto(const Natural& a, const Natural& b, Natural& product);
void ShiftRightInto(const Natural& value, int bits, Natural& result);
void DivideSmallInPlace(Natural& value, std::uint32_t divisor);

// The limb at index (zero beyond the highest).
std::uint64_t Limb(const Natural& value, int index);

}  // namespace newton::trig
