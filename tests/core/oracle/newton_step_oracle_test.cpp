// NewtonStep and Residual bit for bit against the same operations done in
// MPFR, each rounded once to the extended format, from MPFR's sine and cosine
// rounded to the extended format (0 at and beyond 2^63).

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/newton_step.h"
#include "tests/numerics/oracle/mpfr_bits.h"
#include "tests/numerics/oracle/mpfr_oracle.h"

namespace newton::oracle {
namespace {

using namespace numerics;          // the extended type
using namespace numerics::oracle;  // MPFR at its precision and range

enum class Outcome { kValue, kOverflow, kZeroDivide, kInvalidOp };

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::kValue:
      return "a value";
    case Outcome::kOverflow:
      return "EOverflow";
    case Outcome::kZeroDivide:
      return "EZeroDivide";
    case Outcome::kInvalidOp:
      return "EInvalidOp";
  }
  return "?";
}

struct Result {
  Outcome outcome = Outcome::kValue;
  Extended value = 0;
};

// sin x or cos x rounded once to the extended format, 0 for |x| >= 2^63.
Extended OracleSineCosine(bool sine, Extended x) {
  const ExtendedBits bits = ToBits(x);
  if (bits.exponent >= kExtendedBias + 63) return 0;
  Real argument;
  SetFromBits(argument.get(), bits);
  Real result;
  if (sine) {
    mpfr_sin(result.get(), argument.get(), MPFR_RNDN);
  } else {
    mpfr_cos(result.get(), argument.get(), MPFR_RNDN);
  }
  return numerics::FromBits(ExactBits(result.get()));
}

Extended OracleSine(Extended x) { return OracleSineCosine(true, x); }
Extended OracleCosine(Extended x) { return OracleSineCosine(false, x); }

// The Newton step's operations in MPFR, in their order; the first overflowing operation
// decides.
Result OracleStep(Extended x, Extended a) {
  const Extended w = OracleCosine(x);
  const Extended t = Multiply(x, w);
  if (IsInfinite(t)) return {Outcome::kOverflow};
  const Extended s = OracleSine(x);
  const Extended difference = Subtract(s, t);
  if (IsInfinite(difference)) return {Outcome::kOverflow};
  const Extended p = Multiply(a, difference);
  if (IsInfinite(p)) return {Outcome::kOverflow};
  const Extended a_cos = Multiply(a, w);
  if (IsInfinite(a_cos)) return {Outcome::kOverflow};
  const Extended q = Subtract(1, a_cos);
  if (IsInfinite(q)) return {Outcome::kOverflow};
  if (q == 0) return {p == 0 ? Outcome::kInvalidOp : Outcome::kZeroDivide};
  const Extended next = Divide(p, q);
  if (IsInfinite(next)) return {Outcome::kOverflow};
  return {Outcome::kValue, next};
}

Result OracleResidual(Extended x, Extended a) {
  const Extended a_sin = Multiply(a, OracleSine(x));
  if (IsInfinite(a_sin)) return {Outcome::kOverflow};
  const Extended r = Subtract(x, a_sin);
  if (IsInfinite(r)) return {Outcome::kOverflow};
  return {Outcome::kValue, r};
}

template <typename Operation>
Result Core(Operation operation, Extended x, Extended a) {
  try {
    return {Outcome::kValue, operation(x, a)};
  } catch (const EOverflow&) {
    return {Outcome::kOverflow};
  } catch (const EZeroDivide&) {
    return {Outcome::kZeroDivide};
  } catch (const EInvalidOp&) {
    return {Outcome::kInvalidOp};
  }
}

// The next extended value above (up) or below a finite one, from its fields.
Extended Neighbour(Extended value, bool up) {
  ExtendedBits bits = ToBits(value);
  if (bits.exponent == 0 && bits.significand == 0) return numerics::FromBits({!up, 0, 1});
  if (up != bits.negative) {  // away from zero
    if (bits.significand == ~std::uint64_t{0}) {
      bits.significand = kIntegerBit;
      ++bits.exponent;
    } else if (++bits.significand == kIntegerBit && bits.exponent == 0) {
      bits.exponent = 1;
    }
  } else if (bits.significand == kIntegerBit && bits.exponent > 1) {
    bits.significand = ~std::uint64_t{0};
    --bits.exponent;
  } else if (--bits.significand < kIntegerBit && bits.exponent == 1) {
    bits.exponent = 0;
  }
  return numerics::FromBits(bits);
}

// Counts the outcomes, so that a test fails when its generator stops
// reaching the error cases.
struct Tally {
  int counts[4] = {};
  int cases = 0;
};

void Compare(const char* operation, Extended x, Extended a, const Result& expected,
             const Result& got, FailureBudget& budget, Tally& tally) {
  ++tally.cases;
  ++tally.counts[static_cast<int>(expected.outcome)];
  if (got.outcome == expected.outcome &&
      (expected.outcome != Outcome::kValue || SameBits(got.value, expected.value))) {
    return;
  }
  if (budget.Exhausted()) return;
  std::string message = std::string(operation) + "(x = " + Describe(x) + ", A = " + Describe(a) +
                        ") gave " + Name(got.outcome);
  if (got.outcome == Outcome::kValue) message += " " + Describe(got.value);
  message += ", MPFR gives " + std::string(Name(expected.outcome));
  if (expected.outcome == Outcome::kValue) message += " " + Describe(expected.value);
  ADD_FAILURE() << message << " (MPFR's sin x = " << Describe(OracleSine(x))
                << ", cos x = " << Describe(OracleCosine(x)) << ")";
  budget.Fail();
}

void CheckBoth(Extended x, Extended a, FailureBudget& budget, Tally& steps, Tally& residuals) {
  Compare("NewtonStep", x, a, OracleStep(x, a), Core(NewtonStep, x, a), budget, steps);
  Compare("Residual", x, a, OracleResidual(x, a), Core(Residual, x, a), budget, residuals);
}

constexpr unsigned kBias = 16383;  // biased exponent of 1

// x and A of the sizes the program meets: |x| up to 64, |A| up to 128.
TEST(NewtonStepOracle, RealisticArguments) {
  Random random(12345);
  FailureBudget budget;
  Tally steps;
  Tally residuals;
  while (steps.cases < 4000 && !budget.Exhausted()) {
    const Extended x = RandomExtended(random, kBias - 8, kBias + 5);
    const Extended a = RandomExtended(random, kBias - 8, kBias + 6);
    CheckBoth(x, a, budget, steps, residuals);
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << steps.cases << " cases";
}

// x and A over the whole range, subnormals included, x mostly below 2^63
// (above it sine and cosine are 0), A often near the largest value, so that
// many steps overflow (in A * (s - t); with |x| < 2^63 and |sin x|, |cos x|
// <= 1 no other operation can, and the residual never overflows).
TEST(NewtonStepOracle, WideArguments) {
  Random random(54321);
  FailureBudget budget;
  Tally steps;
  Tally residuals;
  while (steps.cases < 4000 && !budget.Exhausted()) {
    const std::uint64_t range = UniformBelow(random, 10);
    const Extended x = range == 0  ? RandomExtended(random, kBias + 63, 32766)
                       : range < 5 ? RandomExtended(random, 0, kBias + 62)
                                   : RandomExtended(random, kBias - 4, kBias + 62);
    // Half of the A near the top of the range, where A * sin x and the
    // numerator overflow.
    const Extended a = UniformBelow(random, 2) == 0 ? RandomExtended(random, 0, 32766)
                                                    : RandomExtended(random, 32766 - 70, 32766);
    CheckBoth(x, a, budget, steps, residuals);
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << steps.cases << " cases";
  EXPECT_GT(steps.counts[static_cast<int>(Outcome::kOverflow)], 100);
  EXPECT_GT(steps.counts[static_cast<int>(Outcome::kValue)], 1000);
}

// A next to 1 / cos x, where the denominator 1 - A cos x cancels to a few
// ulps or to zero (EZeroDivide, or EInvalidOp when the numerator is zero
// too, as for tiny x, whose sine is x and cosine 1).
TEST(NewtonStepOracle, NearlyZeroDenominators) {
  Random random(999);
  FailureBudget budget;
  Tally steps;
  Tally residuals;
  while (steps.cases < 4000 && !budget.Exhausted()) {
    const Extended x = UniformBelow(random, 8) == 0 ? RandomExtended(random, 0, kBias - 40)
                                                    : RandomExtended(random, kBias - 8, kBias + 6);
    const Extended w = OracleCosine(x);
    if (IsZero(w)) continue;
    Extended a = Divide(1, w);
    for (long k = UniformIn(random, -3, 3); k != 0; k += k > 0 ? -1 : 1) {
      a = Neighbour(a, k > 0);
    }
    CheckBoth(x, a, budget, steps, residuals);
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << steps.cases << " cases";
  EXPECT_GT(steps.counts[static_cast<int>(Outcome::kZeroDivide)], 50);
  EXPECT_GT(steps.counts[static_cast<int>(Outcome::kInvalidOp)], 20);
}

}  // namespace
}  // namespace newton::oracle
