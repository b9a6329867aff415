/*
 * Checks NewtonStep and Residual directly. A = 0 gives 0 for any finite x, sine and cosine are 0
 * from 2^63 up, and the step equals A(sin x - x cos x) / (1 - A cos x) computed in the extended
 * type. The tests also check the error kind and message for arguments that make a step fail.
 */
#include "core/newton_step.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "numerics/sine_cosine.h"
#include "tests/numerics/extended_literal.h"

namespace newton {
namespace {

using namespace numerics;  // the extended type and its tests' literals

TEST(NewtonStep, ZeroParameterGivesZeroForEveryX) {
  // 0, 1, -3.5, about 1E300, the largest finite value, the smallest subnormal.
  for (const long double literal :
       {0.0L, 1.0L, -3.5L, 0xb.f21e44003acdd2dp+993L, 0xf.fffffffffffffffp+16380L, 0x1p-16445L}) {
    const Extended x = Exact(literal);
    // With A = 0 the numerator is 0 times a finite difference and the denominator 1 - 0 = 1, so
    // even the largest x gives 0, and the residual of 0 is 0 - 0 = 0.
    EXPECT_TRUE(IsZero(NewtonStep(x, Extended(0)))) << testing::PrintToString(x);
    EXPECT_TRUE(IsZero(Residual(NewtonStep(x, Extended(0)), Extended(0))));
  }
}

TEST(NewtonStep, BeyondTwoTo63SineAndCosineAreZero) {
  const Extended two_to_63 = Exact(0x1p63L);
  const Extended below = Exact(0xf.fffffffffffffffp+59L);  // the value just below 2^63
  EXPECT_TRUE(IsZero(Sine(two_to_63)));
  EXPECT_TRUE(IsZero(Cosine(-two_to_63)));
  EXPECT_FALSE(IsZero(Sine(below)));
  EXPECT_FALSE(IsZero(Cosine(below)));
  // 1e19 is above 2^63 (about 9.22e18), so sine and cosine are 0. The numerator 123 * (0 - x * 0)
  // is then 0 and the denominator 1, giving 0.
  EXPECT_TRUE(IsZero(NewtonStep(Exact(1e19L), Extended(123))));
  EXPECT_TRUE(IsZero(NewtonStep(Exact(-1e19L), Extended(-7))));
  EXPECT_TRUE(IsZero(Residual(Extended(0), Extended(5))));
}

TEST(NewtonStep, IsTheSimplifiedFormInExtendedPrecision) {
  const auto x = Extended(2);
  const auto a = Extended(2);
  // The expected value is built from the same operations in the same order, so EXPECT_EQ demands
  // the same rounding at each step, not merely a close value.
  const Extended expected = a * (Sine(x) - x * Cosine(x)) / (Extended(1) - a * Cosine(x));
  EXPECT_EQ(NewtonStep(x, a), expected);
  EXPECT_EQ(Residual(x, a), x - a * Sine(x));
}

// Non-finite arguments never come from the fields, but the step still
// refuses them rather than return a NaN. The rows' hex values are the
// extended values nearest 3.14159265358979 (pi to 15 digits) and 1E4932.
struct FailureCase {
  const char* name;
  long double x;  // exact in the extended format
  long double a;
  std::string message;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class NewtonStepFails : public testing::TestWithParam<FailureCase> {};

TEST_P(NewtonStepFails, WithTheKindAndMessage) {
  const FailureCase& c = GetParam();
  try {
    NewtonStep(Exact(c.x), Exact(c.a));
    ADD_FAILURE() << "no error";
  } catch (const NewtonError& error) {
    EXPECT_EQ(error.Message(), c.message);
    // The message decides which error subclass must have been thrown; any other message must come
    // with EOverflow.
    if (c.message == "Floating point division by zero") {
      EXPECT_NE(dynamic_cast<const EZeroDivide*>(&error), nullptr);
    } else if (c.message == "Invalid floating point operation") {
      EXPECT_NE(dynamic_cast<const EInvalidOp*>(&error), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<const EOverflow*>(&error), nullptr);
    }
  }
}

// ZeroOverZero is sin 0 - 0 * cos 0 = 0 over 1 - 1 * 1 = 0. With A = -1 the denominator is 1 + cos
// x, which is 0 where cos x rounds to -1 next to pi. At x = 10, sin x - 10 cos x is about -0.544 +
// 8.39 = 7.85, which times an A near 1E4932 overflows.
INSTANTIATE_TEST_SUITE_P(
    Errors, NewtonStepFails,
    testing::Values(FailureCase{"ZeroOverZero", 0.0L, 1.0L, "Invalid floating point operation"},
                    FailureCase{"CosineRoundsToMinusOne", 0xc.90fdaa2216887dep-2L, -1.0L,
                                "Floating point division by zero"},
                    FailureCase{"NumeratorOverflows", 10.0L, 0xd.72cb2a95c7ef6cdp+16380L,
                                "Floating point overflow"},
                    FailureCase{"InfiniteX", HUGE_VALL, 1.0L, "Invalid floating point operation"},
                    FailureCase{"NanA", 1.0L, NAN, "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
