#pragma once

#include "numerics/extended.h"

namespace newton {

// The iteration's real type: the x87 extended format (numerics/extended.h).
using numerics::Extended;

// One Newton step for F(x) = x - A*sin(x), F'(x) = 1 - A*cos(x), in the
// simplified form A*(sin x - x*cos x) / (1 - A*cos x), every operation in
// extended precision rounded to nearest (sine and cosine correctly rounded,
// numerics/sine_cosine.h). Each operation's result is checked
// in turn: the first that overflows throws EOverflow, a zero denominator
// throws EZeroDivide (EInvalidOp when the numerator is zero too), and a
// non-finite argument throws EInvalidOp. Underflow is never an error.
Extended NewtonStep(Extended x, Extended a);

// F(x) = x - A*sin(x), with the same checks as NewtonStep.
Extended Residual(Extended x, Extended a);

}  // namespace newton
