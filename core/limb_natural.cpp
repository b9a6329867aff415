/*
 * Implements arithmetic on Natural values, whose limbs hold 64-bit digits least significant first,
 * with zero as the empty vector. Each operation that can leave zero top limbs ends with Trim, and
 * Compare and BitLength depend on this. The Into and InPlace forms write into an existing Natural
 * so that callers can reuse its storage, and the returning forms wrap them. Divide builds its
 * quotient one bit at a time from ShiftLeft, Bit, Compare and Subtract.
 */
#include "core/limb_natural.h"

#include <algorithm>
#include <cstddef>

#include "core/wide_int.h"

namespace newton::trig {

namespace {

void Trim(Natural& value) {
  while (!value.limbs.empty() && value.limbs.back() == 0) value.limbs.pop_back();
}

}  // namespace

Natural FromLimb(std::uint64_t value) {
  Natural result;
  if (value != 0) result.limbs.push_back(value);
  return result;
}

Natural PowerOfTwo(int exponent) {
  Natural result;
  result.limbs.assign(static_cast<std::size_t>(exponent / 64) + 1, 0);
  // Example: exponent 70 gives two limbs, with the top one equal to 1 << 6.
  result.limbs.back() = std::uint64_t{1} << static_cast<unsigned>(exponent % 64);
  return result;
}

int BitLength(const Natural& value) {
  if (value.limbs.empty()) return 0;
  return static_cast<int>(value.limbs.size()) * 64 - CountLeadingZeros(value.limbs.back());
}

bool Bit(const Natural& value, int index) {
  return ((Limb(value, index / 64) >> static_cast<unsigned>(index % 64)) & 1U) != 0;
}

std::uint64_t Limb(const Natural& value, int index) {
  const auto i = static_cast<std::size_t>(index);
  // Indices outside the vector read as zero, so callers can read above the top limb.
  return index >= 0 && i < value.limbs.size() ? value.limbs[i] : 0;
}

int Compare(const Natural& a, const Natural& b) {
  // Holds only for trimmed values, where a longer vector is the larger value.
  if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
  for (std::size_t i = a.limbs.size(); i-- > 0;) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

Natural Add(const Natural& a, const Natural& b) {
  Natural sum = a;
  AddTo(sum, b);
  return sum;
}

void AddTo(Natural& sum, const Natural& addend) {
  // sum first grows to the addend's length; past the addend the carry runs only while it keeps
  // carrying, and a last carry adds a limb.
  if (sum.limbs.size() < addend.limbs.size()) sum.limbs.resize(addend.limbs.size(), 0);
  unsigned carry = 0;
  std::size_t i = 0;
  for (; i < addend.limbs.size(); ++i) {
    sum.limbs[i] = AddWithCarry(sum.limbs[i], addend.limbs[i], carry, carry);
  }
  for (; carry != 0 && i < sum.limbs.size(); ++i) {
    sum.limbs[i] = AddWithCarry(sum.limbs[i], 0, carry, carry);
  }
  if (carry != 0) sum.limbs.push_back(carry);
}

Natural Subtract(const Natural& a, const Natural& b) {
  Natural difference;
  // The difference has a's length, so a must be at least b; Trim removes the zero high limbs the
  // subtraction leaves.
  difference.limbs.resize(a.limbs.size());
  unsigned borrow = 0;
  for (std::size_t i = 0; i < a.limbs.size(); ++i) {
    difference.limbs[i] =
        SubtractWithBorrow(a.limbs[i], Limb(b, static_cast<int>(i)), borrow, borrow);
  }
  Trim(difference);
  return difference;
}

Natural Multiply(const Natural& a, const Natural& b) {
  Natural product;
  MultiplyInto(a, b, product);
  return product;
}

void MultiplyInto(const Natural& a, const Natural& b, Natural& product) {
  product.limbs.clear();
  if (a.limbs.empty() || b.limbs.empty()) return;
  product.limbs.resize(a.limbs.size() + b.limbs.size(), 0);
  for (std::size_t i = 0; i < a.limbs.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs.size(); ++j) {
      // a_i * b_j + product + carry < 2^128: the sum of the two 64-bit
      // additions never carries out of the high word.
      const U128 term = MultiplyWide(a.limbs[i], b.limbs[j]);
      unsigned c1 = 0;
      unsigned c2 = 0;
      std::uint64_t low = AddWithCarry(term.low, product.limbs[i + j], 0, c1);
      low = AddWithCarry(low, carry, 0, c2);
      product.limbs[i + j] = low;
      carry = term.high + c1 + c2;
    }
    product.limbs[i + b.limbs.size()] = carry;
  }
  Trim(product);
}

Natural DivideSmall(const Natural& a, std::uint32_t divisor) {
  Natural quotient = a;
  DivideSmallInPlace(quotient, divisor);
  return quotient;
}

void DivideSmallInPlace(Natural& value, std::uint32_t divisor) {
  std::uint64_t remainder = 0;  // below divisor, so remainder * 2^32 + half < 2^64
  for (std::size_t i = value.limbs.size(); i-- > 0;) {
    // Each limb is divided as two 32-bit halves, so every division is 64 bits by 32, and the
    // remainder passes from the high half to the low and on to the next limb.
    const std::uint64_t high = (remainder << 32U) | (value.limbs[i] >> 32U);
    const std::uint64_t q_high = high / divisor;
    remainder = high % divisor;
    const std::uint64_t low = (remainder << 32U) | (value.limbs[i] & 0xFFFF'FFFFU);
    const std::uint64_t q_low = low / divisor;
    remainder = low % divisor;
    value.limbs[i] = (q_high << 32U) | q_low;
  }
  Trim(value);
}

Natural ShiftLeft(const Natural& value, int bits) {
  if (value.limbs.empty()) return value;
  const auto limbs = static_cast<std::size_t>(bits / 64);
  const auto rest = static_cast<unsigned>(bits % 64);
  Natural result;
  // One spare limb takes the bits pushed out of the top, and Trim drops it when it stays zero.
  result.limbs.assign(value.limbs.size() + limbs + 1, 0);
  for (std::size_t i = 0; i < value.limbs.size(); ++i) {
    result.limbs[i + limbs] |= value.limbs[i] << rest;
    // A shift by 64 is not valid, so the spill into the next limb is made only for a nonzero rest.
    if (rest != 0) result.limbs[i + limbs + 1] = value.limbs[i] >> (64U - rest);
  }
  Trim(result);
  return result;
}

Natural ShiftRight(const Natural& value, int bits) {
  Natural result;
  ShiftRightInto(value, bits, result);
  return result;
}

void ShiftRightInto(const Natural& value, int bits, Natural& result) {
  const auto limbs = static_cast<std::size_t>(bits / 64);
  const auto rest = static_cast<unsigned>(bits % 64);
  result.limbs.clear();
  // Shifting out every limb leaves zero.
  if (limbs >= value.limbs.size()) return;
  result.limbs.resize(value.limbs.size() - limbs);
  for (std::size_t i = 0; i < result.limbs.size(); ++i) {
    std::uint64_t limb = value.limbs[i + limbs] >> rest;
    if (rest != 0 && i + limbs + 1 < value.limbs.size()) {
      limb |= value.limbs[i + limbs + 1] << (64U - rest);
    }
    result.limbs[i] = limb;
  }
  Trim(result);
}

Natural LowBits(const Natural& value, int bits) {
  Natural result = value;
  const auto limbs = static_cast<std::size_t>(bits / 64);
  const auto rest = static_cast<unsigned>(bits % 64);
  if (limbs >= result.limbs.size()) return result;
  // Keeps value modulo 2^bits: bits 70 keeps limb 0 and the low 6 bits of limb 1; a value with no
  // limb at that index is returned whole.
  result.limbs.resize(limbs + 1);
  result.limbs[limbs] &= (std::uint64_t{1} << rest) - 1;
  Trim(result);
  return result;
}

Natural Divide(const Natural& a, const Natural& b) {
  // Restoring division, one quotient bit at a time: slow but plain, and it
  // runs once per precision for the constants.
  Natural quotient;
  // The quotient cannot exceed a, so a's limb count holds every quotient bit.
  quotient.limbs.assign(a.limbs.size(), 0);
  Natural remainder;
  for (int i = BitLength(a); i-- > 0;) {
    remainder = ShiftLeft(remainder, 1);
    if (Bit(a, i)) {
      // A zero remainder has no limbs, so one is added before its low bit is set.
      if (remainder.limbs.empty()) remainder.limbs.push_back(0);
      remainder.limbs[0] |= 1U;
    }
    // The remainder stays below b after each step, so one subtraction per bit is enough.
    if (Compare(remainder, b) >= 0) {
      remainder = Subtract(remainder, b);
      quotient.limbs[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1}
                                                          << static_cast<unsigned>(i % 64);
    }
  }
  Trim(quotient);
  return quotient;
}

}  // namespace newton::trig
