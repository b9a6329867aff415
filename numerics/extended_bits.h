#pragma once

#include <cstdint>
#include <cstring>

namespace newton::numerics {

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

#if defined(__i386__) || defined(__x86_64__)
// The fields of the x87 unit's own long double and back. x86 holds the
// significand in the low eight bytes and the sign and exponent in the next
// two; the rest of the object is padding. The native Extended is this type;
// the software one is checked against it.
inline ExtendedBits X87Bits(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  ExtendedBits bits;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&sign_exponent, bytes + sizeof bits.significand, sizeof sign_exponent);
  bits.negative = (sign_exponent & 0x8000U) != 0;
  bits.exponent = static_cast<std::uint16_t>(sign_exponent & kExtendedMaxExponent);
  return bits;
}

inline long double X87Value(const ExtendedBits& bits) {
  unsigned char bytes[sizeof(long double)] = {};
  const auto sign_exponent =
      static_cast<std::uint16_t>((bits.negative ? 0x8000U : 0U) | bits.exponent);
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  std::memcpy(bytes + sizeof bits.significand, &sign_exponent, sizeof sign_exponent);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
#endif

}  // namespace newton::numerics
