#pragma once

#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "numerics/extended.h"

namespace newton::numerics {

// The extended value of a long double, exactly, for tests that write their
// values as long double literals (1.5L, 0x1p-16445L, LDBL_MAX) with either
// extended type. Where long double is the x87 format this is the value itself;
// where it is binary128 (64-bit ARM) every value of the extended format is a
// long double too, and a literal the extended format does not hold exactly
// (more than 64 significant bits, or beyond its range) is refused with
// std::invalid_argument rather than rounded: a test should then read its
// value from text.
inline Extended Exact(long double value) {
#ifndef NEWTON_SOFTWARE_EXTENDED
  return value;
#else
  static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113,
                "tests need long double to be the x87 format or binary128");
  ExtendedBits bits;
  if constexpr (LDBL_MANT_DIG == 64) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::uint16_t sign_exponent = 0;
    std::memcpy(&bits.significand, bytes, sizeof bits.significand);
    std::memcpy(&sign_exponent, bytes + sizeof bits.significand, sizeof sign_exponent);
    bits.negative = (sign_exponent & 0x8000U) != 0;
    bits.exponent = static_cast<std::uint16_t>(sign_exponent & kExtendedMaxExponent);
  } else {
    // binary128 (little-endian): sign, the same 15-bit exponent with the same
    // bias, 112 fraction bits with an implicit integer bit. Both formats have
    // their smallest normal exponent at field 1, so the subnormals line up.
    std::uint64_t words[2] = {};
    std::memcpy(words, &value, sizeof words);
    const std::uint64_t low = words[0];
    const std::uint64_t high = words[1];
    constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 49U) - 1;
    if ((low & kDroppedBits) != 0) {
      throw std::invalid_argument("the long double has more than 64 significant bits");
    }
    bits.negative = (high >> 63U) != 0;
    bits.exponent = static_cast<std::uint16_t>((high >> 48U) & kExtendedMaxExponent);
    const std::uint64_t fraction = ((high & 0xFFFF'FFFF'FFFFU) << 15U) | (low >> 49U);
    bits.significand = (bits.exponent != 0 ? kIntegerBit : 0U) | fraction;
  }
  return FromBits(bits);
#endif
}

#ifdef NEWTON_SOFTWARE_EXTENDED
// Failure messages show the fields of a software value.
inline void PrintTo(const SoftExtended& value, std::ostream* os) {
  const ExtendedBits bits = value.Bits();
  char text[40];
  std::snprintf(text, sizeof text, "%c%04x:%016" PRIx64, bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.exponent), bits.significand);
  *os << text;
}
#endif

}  // namespace newton::numerics
