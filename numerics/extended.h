#pragma once

#include <cstdint>
#include <limits>

#include "numerics/extended_bits.h"
#include "numerics/soft_extended.h"

namespace newton::numerics {

// The program's one real type: the x87 80-bit extended format. Every value
// the iteration reads, computes or writes has this type; nothing is ever
// narrowed to double. The build chooses its representation
// (NEWTON_SOFTWARE_EXTENDED): the native long double where that is the x87
// format (GCC or Clang on x86 and x86-64), the software implementation of the
// same format everywhere else. Both give the same bits for every operation;
// the rest of the program sees only what this header declares: the
// arithmetic operators, the comparisons, construction from integers, and the
// functions below. The native type's operators are the hardware's, so they
// round as the x87 control word says: InitFloatingPointEnvironment
// (numerics/fp_environment.h) sets the 64-bit precision and round to nearest
// they are meant to have. The software type reads no state.
//
// ToBits and FromBits are exact both ways for canonical encodings. FromBits
// of an encoding the x87 refuses as an operand (soft_extended.h lists them)
// gives a value that every operation treats as the x87 does: an invalid
// operand.
#ifdef NEWTON_SOFTWARE_EXTENDED

using Extended = SoftExtended;

inline ExtendedBits ToBits(const Extended& value) { return value.Bits(); }
inline Extended FromBits(const ExtendedBits& bits) { return SoftExtended::FromBits(bits); }

#else

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "long double is not the 80-bit extended format here: configure with "
              "NEWTON_SOFTWARE_EXTENDED=ON");

inline ExtendedBits ToBits(Extended value) { return X87Bits(value); }
inline Extended FromBits(const ExtendedBits& bits) { return X87Value(bits); }

#endif

// Classes of a value, read from its fields so that they mean the same for
// every representation of the type.
inline bool IsNan(Extended value) {
  const ExtendedBits bits = ToBits(value);
  return bits.exponent == kExtendedMaxExponent && (bits.significand << 1U) != 0;
}
inline bool IsInfinite(Extended value) {
  const ExtendedBits bits = ToBits(value);
  return bits.exponent == kExtendedMaxExponent && (bits.significand << 1U) == 0;
}
inline bool IsFinite(Extended value) { return ToBits(value).exponent != kExtendedMaxExponent; }
inline bool IsZero(Extended value) {
  const ExtendedBits bits = ToBits(value);
  return bits.exponent == 0 && bits.significand == 0;
}
inline bool IsSubnormal(Extended value) {
  const ExtendedBits bits = ToBits(value);
  return bits.exponent == 0 && bits.significand != 0;
}
inline bool IsNegative(Extended value) { return ToBits(value).negative; }
inline Extended Abs(Extended value) {
  ExtendedBits bits = ToBits(value);
  bits.negative = false;
  return FromBits(bits);
}

}  // namespace newton::numerics
