#include "core/newton_step.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/errors.h"

namespace newton {
namespace {

TEST(NewtonStep, ZeroParameterGivesZeroForEveryX) {
  for (const Extended x : {0.0L, 1.0L, -3.5L, 1e300L, LDBL_MAX, LDBL_TRUE_MIN}) {
    EXPECT_EQ(NewtonStep(x, 0.0L), 0.0L) << static_cast<double>(x);
    EXPECT_EQ(Residual(NewtonStep(x, 0.0L), 0.0L), 0.0L);
  }
}

TEST(NewtonStep, BeyondTwoTo63SineAndCosineAreZero) {
  const Extended two_to_63 = 0x1p63L;
  EXPECT_EQ(Sine(two_to_63), 0.0L);
  EXPECT_EQ(Cosine(-two_to_63), 0.0L);
  EXPECT_NE(Sine(std::nextafter(two_to_63, 0.0L)), 0.0L);
  EXPECT_NE(Cosine(std::nextafter(two_to_63, 0.0L)), 0.0L);
  EXPECT_EQ(NewtonStep(1e19L, 123.0L), 0.0L);
  EXPECT_EQ(NewtonStep(-1e19L, -7.0L), 0.0L);
  EXPECT_EQ(Residual(0.0L, 5.0L), 0.0L);
}

TEST(NewtonStep, IsTheSimplifiedFormInExtendedPrecision) {
  const Extended x = 2.0L;
  const Extended a = 2.0L;
  const Extended expected = a * (Sine(x) - x * Cosine(x)) / (1.0L - a * Cosine(x));
  EXPECT_EQ(NewtonStep(x, a), expected);
  EXPECT_EQ(Residual(x, a), x - a * Sine(x));
}

// Non-finite arguments never come from the fields, but the step still
// refuses them rather than return a NaN.
struct FailureCase {
  const char* name;
  Extended x;
  Extended a;
  std::string message;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class NewtonStepFails : public testing::TestWithParam<FailureCase> {};

TEST_P(NewtonStepFails, WithTheKindAndMessage) {
  const FailureCase& c = GetParam();
  try {
    NewtonStep(c.x, c.a);
    ADD_FAILURE() << "no error";
  } catch (const NewtonError& error) {
    EXPECT_EQ(error.Message(), c.message);
    if (c.message == "Floating point division by zero") {
      EXPECT_NE(dynamic_cast<const EZeroDivide*>(&error), nullptr);
    } else if (c.message == "Invalid floating point operation") {
      EXPECT_NE(dynamic_cast<const EInvalidOp*>(&error), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<const EOverflow*>(&error), nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, NewtonStepFails,
    testing::Values(FailureCase{"ZeroOverZero", 0.0L, 1.0L, "Invalid floating point operation"},
                    FailureCase{"CosineRoundsToMinusOne", 3.14159265358979L, -1.0L,
                                "Floating point division by zero"},
                    FailureCase{"NumeratorOverflows", 10.0L, 1e4932L, "Floating point overflow"},
                    FailureCase{"InfiniteX", HUGE_VALL, 1.0L, "Invalid floating point operation"},
                    FailureCase{"NanA", 1.0L, NAN, "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
