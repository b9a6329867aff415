#pragma once

#include <cstdint>
#include <optional>

#include "numerics/extended.h"

namespace newton::numerics {

// Sine and cosine of the extended format, correctly rounded (to nearest, ties
// to even) for every finite |x| < 2^63, whatever the floating-point
// environment: they compute on integers alone. Both give +0 for
// |x| >= 2^63, beyond the argument range of the x87 instructions whose
// results the program keeps, and a NaN for a NaN or an infinite x.
// sin(+-0) = +-0, cos(+-0) = 1. Thread-safe: the only state is the
// remembered reduction constants (two_over_pi.h), built under a lock.
Extended Sine(Extended x);
Extended Cosine(Extended x);

}  // namespace newton::numerics

// The inside of Sine and Cosine, with each path open to the tests. Every
// function here takes and gives the fields of an extended value and rounds
// to nearest, ties to even, whatever the floating-point environment: no
// floating-point operation is used.
//
// Common to all of them: a NaN or an infinity gives a NaN; |x| >= 2^63 gives
// +0; sin(+-0) = +-0 and cos(+-0) = 1; for 0 < |x| < 2^-32 the correctly
// rounded results are x and 1 (x - sin x < |x|^3 / 6 and 1 - cos x < x^2 / 2
// stay below half the spacing below |x| and below 1). An encoding the x87
// rejects as an operand (an unnormal, a pseudo-NaN, a pseudo-infinity) gives
// a NaN; a pseudo-denormal is read as the value it stands for.
namespace newton::numerics::trig {

enum class Function { kSine, kCosine };

// The correctly rounded result: the fast path, and the accurate path when
// the fast path cannot decide the rounding.
ExtendedBits SineCosine(Function function, const ExtendedBits& x);

// The fast path alone: the correctly rounded result, or nothing when its
// error bound leaves the rounding undecided.
std::optional<ExtendedBits> SineCosineFast(Function function, const ExtendedBits& x);

// The fast path's result before rounding, for the tests of its error bound:
// |result| = (high 2^64 + low) 2^(-128 - scale), the top bit of high set,
// within a relative 2^-119 of the exact value (the rounding test allows
// 2^-112). Nothing for the arguments answered without computation, or when
// the reduction would leave that bound.
struct FastApproximation {
  bool negative = false;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  int scale = 0;
};
std::optional<FastApproximation> SineCosineFastApproximation(Function function,
                                                             const ExtendedBits& x);

// The accurate path alone, for every argument (the tests send every argument
// here too). `levels`, when given, receives how many precisions it tried.
ExtendedBits SineCosineAccurate(Function function, const ExtendedBits& x, int* levels = nullptr);

}  // namespace newton::numerics::trig
