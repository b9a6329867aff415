#pragma once

#include <array>
#include <cstdint>

#include "numerics/natural.h"

// The constants of the argument reduction of sine and cosine, computed on
// integer arithmetic (Machin's formula and a long division) to any
// precision, and the leading bits the fast path keeps in tables.
namespace newton::numerics::trig {

// 2/pi and pi/2 to `bits` fraction bits: two_over_pi and half_pi are within
// 2 of 2^bits * 2/pi and 2^bits * pi/2 (their true values are irrational, so
// neither is exact).
struct ReductionConstants {
  int bits = 0;
  Natural two_over_pi;
  Natural half_pi;
};

// Computes the constants afresh (for the tests).
ReductionConstants ComputeReductionConstants(int bits);

// The constants to at least `bits` fraction bits, computed once for each
// precision a process asks for and kept until it ends.
const ReductionConstants& RememberedReductionConstants(int bits);

// floor(2^256 * 2/pi), most significant limb first: 2/pi = 0.a2f9836e... in
// hexadecimal. A test checks it against the computed constants.
inline constexpr std::array<std::uint64_t, 4> kTwoOverPi256 = {
    0xA2F9'836E'4E44'1529ULL, 0xFC27'57D1'F534'DDC0ULL, 0xDB62'9599'3C43'9041ULL,
    0xFE51'63AB'DEBB'C561ULL};

// floor(2^127 * pi/2), most significant limb first.
inline constexpr std::array<std::uint64_t, 2> kHalfPi127 = {0xC90F'DAA2'2168'C234ULL,
                                                            0xC4C6'628B'80DC'1CD1ULL};

}  // namespace newton::numerics::trig
