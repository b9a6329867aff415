#pragma once

#include "core/extended.h"

namespace newton {

// One Newton step for F(x) = x - A*sin(x), F'(x) = 1 - A*cos(x), in the
// simplified form A*(sin x - x*cos x) / (1 - A*cos x), every operation in
// extended precision rounded to nearest. Each operation's result is checked
// in turn: the first that overflows throws EOverflow, a zero denominator
// throws EZeroDivide (EInvalidOp when the numerator is zero too), and a
// non-finite argument throws EInvalidOp. Underflow is never an error.
Extended NewtonStep(Extended x, Extended a);

// F(x) = x - A*sin(x), with the same checks as NewtonStep.
Extended Residual(Extended x, Extended a);

// Extended sine and cosine, correctly rounded (to nearest, ties to even) for
// every finite |x| < 2^63 whatever the floating-point environment; both give
// 0 for |x| >= 2^63, beyond the argument range of the x87 instructions whose
// results the program keeps, and NaN for a non-finite x. sin(+-0) = +-0,
// cos(+-0) = 1.
Extended Sine(Extended x);
Extended Cosine(Extended x);

}  // namespace newton
