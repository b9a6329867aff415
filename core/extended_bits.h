#pragma once

#include <cstdint>

namespace newton {

// The fields of an extended value: the sign, the 15-bit biased exponent
// (0 for zero and subnormals, 32767 for infinities and NaNs) and the 64-bit
// significand with its explicit integer bit (bit 63, set in every normal
// value). value = significand * 2^(exponent - 16383 - 63) for normal values,
// significand * 2^(1 - 16383 - 63) for subnormals. The conversions and sine
// and cosine work on these fields, never on the C library.
struct ExtendedBits {
  bool negative = false;
  std::uint16_t exponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = 0x8000'0000'0000'0000ULL;

}  // namespace newton
