#pragma once

#include <bit>
#include <cstdint>

// 64 x 64 -> 128-bit products, 128 / 64-bit quotients and carries for the
// multi-word integer arithmetic of the conversions and of sine and cosine.
// Every function here is exact and gives the same result on every target.
// Targets with a 128-bit integer type use it; NEWTON_PORTABLE_WIDE_INT (CMake option
// NEWTON_PORTABLE_WIDE_INT) forces the portable path everywhere, so that the
// path MSVC and 32-bit targets take is tested where the oracle runs.
#if defined(__SIZEOF_INT128__) && !defined(NEWTON_PORTABLE_WIDE_INT)
#define NEWTON_HAS_INT128 1
#endif

namespace newton::numerics {

struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

inline U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef NEWTON_HAS_INT128
  // __extension__: the type is a GCC and Clang extension, which -Wpedantic
  // would otherwise reject.
  __extension__ using Product = unsigned __int128;
  const Product product = static_cast<Product>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64U), static_cast<std::uint64_t>(product)};
#else
  const std::uint64_t a_low = a & 0xFFFF'FFFFU;
  const std::uint64_t a_high = a >> 32U;
  const std::uint64_t b_low = b & 0xFFFF'FFFFU;
  const std::uint64_t b_high = b >> 32U;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_high = a_high * b_high;
  // The middle sum cannot overflow: each term is below 2^64 - 2^33 + 1 and
  // the carried-in part below 2^32.
  const std::uint64_t middle = (low_low >> 32U) + (high_low & 0xFFFF'FFFFU) + low_high;
  return {high_high + (high_low >> 32U) + (middle >> 32U),
          (middle << 32U) | (low_low & 0xFFFF'FFFFU)};
#endif
}

// a + b + carry_in; carry_out is 0 or 1.
inline std::uint64_t AddWithCarry(std::uint64_t a, std::uint64_t b, unsigned carry_in,
                                  unsigned& carry_out) {
  const std::uint64_t partial = a + b;
  const std::uint64_t sum = partial + carry_in;
  carry_out = static_cast<unsigned>(partial < a) + static_cast<unsigned>(sum < partial);
  return sum;
}

// a - b - borrow_in; borrow_out is 0 or 1.
inline std::uint64_t SubtractWithBorrow(std::uint64_t a, std::uint64_t b, unsigned borrow_in,
                                        unsigned& borrow_out) {
  const std::uint64_t partial = a - b;
  const std::uint64_t difference = partial - borrow_in;
  borrow_out = static_cast<unsigned>(a < b) + static_cast<unsigned>(partial < borrow_in);
  return difference;
}

// Number of leading zero bits; 64 for zero.
inline int CountLeadingZeros(std::uint64_t value) { return std::countl_zero(value); }

// high:low / divisor for high < divisor (so that the quotient fits 64 bits),
// with the remainder. Portable: 64-bit divisions by 32-bit digits (Knuth's
// algorithm D in base 2^32), unless the target divides 128 by 64 bits itself.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if defined(NEWTON_HAS_INT128) && defined(__x86_64__)
  std::uint64_t quotient = 0;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "rm"(divisor), "a"(low), "d"(high)
      : "cc");
  return quotient;
#else
  // Hacker's Delight's divlu: normalize so the divisor's top bit is set,
  // then find two 32-bit quotient digits, each estimated from the top digits
  // and corrected at most twice.
  constexpr std::uint64_t kBase = 1ULL << 32U;
  const int shift = CountLeadingZeros(divisor);
  divisor <<= static_cast<unsigned>(shift);
  const std::uint64_t divisor_high = divisor >> 32U;
  const std::uint64_t divisor_low = divisor & 0xFFFF'FFFFU;
  const std::uint64_t top = shift == 0 ? high
                                       : (high << static_cast<unsigned>(shift)) |
                                             (low >> static_cast<unsigned>(64 - shift));
  const std::uint64_t bottom = low << static_cast<unsigned>(shift);
  const std::uint64_t bottom_high = bottom >> 32U;
  const std::uint64_t bottom_low = bottom & 0xFFFF'FFFFU;

  std::uint64_t q1 = top / divisor_high;
  std::uint64_t rest = top - q1 * divisor_high;
  while (q1 >= kBase || q1 * divisor_low > ((rest << 32U) | bottom_high)) {
    --q1;
    rest += divisor_high;
    if (rest >= kBase) break;
  }
  const std::uint64_t middle = (top << 32U) + bottom_high - q1 * divisor;
  std::uint64_t q0 = middle / divisor_high;
  rest = middle - q0 * divisor_high;
  while (q0 >= kBase || q0 * divisor_low > ((rest << 32U) | bottom_low)) {
    --q0;
    rest += divisor_high;
    if (rest >= kBase) break;
  }
  remainder = ((middle << 32U) + bottom_low - q0 * divisor) >> static_cast<unsigned>(shift);
  return (q1 << 32U) | q0;
#endif
}

}  // namespace newton::numerics
