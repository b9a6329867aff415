#pragma once

#include <bit>
#include <cstdint>

// 64 x 64 -> 128-bit products and carries for the multi-word integer
// arithmetic of the conversions and of sine and cosine. Targets with a
// 128-bit integer type use it; NEWTON_PORTABLE_WIDE_INT (CMake option
// NEWTON_PORTABLE_WIDE_INT) forces the portable path everywhere, so that the
// path MSVC and 32-bit targets take is tested where the oracle runs.
#if defined(__SIZEOF_INT128__) && !defined(NEWTON_PORTABLE_WIDE_INT)
#define NEWTON_HAS_INT128 1
#endif

namespace newton {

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

}  // namespace newton
