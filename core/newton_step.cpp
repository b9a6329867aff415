/*
 * Computes one Newton step and the residual of x - A*sin(x), passing each intermediate result
 * through Checked so that a NaN throws EInvalidOp and an infinity throws EOverflow before it
 * reaches the next operation.
 */
#include "core/newton_step.h"

#include "core/errors.h"
#include "numerics/sine_cosine.h"

namespace newton {

using numerics::Cosine;
using numerics::IsFinite;
using numerics::IsInfinite;
using numerics::IsNan;
using numerics::IsZero;
using numerics::Sine;

namespace {

// The result of one arithmetic operation: infinite means it overflowed,
// NaN that it had no defined result.
Extended Checked(Extended result) {
  if (IsNan(result)) throw EInvalidOp();
  if (IsInfinite(result)) throw EOverflow();
  return result;
}

void RequireFinite(Extended x, Extended a) {
  if (!IsFinite(x) || !IsFinite(a)) throw EInvalidOp();
}

}  // namespace

Extended NewtonStep(Extended x, Extended a) {
  RequireFinite(x, a);
  const Extended w = Cosine(x);
  const Extended t = Checked(x * w);
  const Extended s = Sine(x);
  const Extended difference = Checked(s - t);
  const Extended p = Checked(a * difference);
  const Extended a_cos = Checked(a * w);
  const Extended q = Checked(Extended(1) - a_cos);
  // The zero denominator is tested before dividing, so 0/0 reports EInvalidOp and any other
  // numerator over zero reports EZeroDivide, instead of the division producing a NaN or an
  // infinity.
  if (IsZero(q)) {
    if (IsZero(p)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Checked(p / q);
}

Extended Residual(Extended x, Extended a) {
  RequireFinite(x, a);
  const Extended s = Sine(x);
  const Extended a_sin = Checked(a * s);
  return Checked(x - a_sin);
}

}  // namespace newton
