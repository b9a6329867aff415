// RealToText against 15 significant digits derived from MPFR: the exact
// binary value truncated to 16 digits by MPFR, rounded half up at the 16th,
// laid out again here by the field format's own rules.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/field_text.h"
#include "tests/numerics/extended_literal.h"
#include "tests/numerics/oracle/mpfr_oracle.h"

namespace newton::oracle {
namespace {

using namespace numerics;          // the extended type
using namespace numerics::oracle;  // MPFR at its precision and range

// The sign, fixed and scientific layouts of RealToText, for magnitude = 0.d1...dk * 10^e.
std::string Layout(bool negative, const std::string& d, long e) {
  const auto k = static_cast<long>(d.size());
  std::string text = negative ? "-" : "";
  if (e >= -3 && e <= 0) {
    return text + "0." + std::string(static_cast<std::size_t>(-e), '0') + d;
  }
  if (e > 0 && e <= 15) {
    if (k <= e) return text + d + std::string(static_cast<std::size_t>(e - k), '0');
    return text + d.substr(0, static_cast<std::size_t>(e)) + "." +
           d.substr(static_cast<std::size_t>(e));
  }
  text += d[0];
  if (k > 1) text += "." + d.substr(1);
  return text + "E" + std::to_string(e - 1);
}

// The text RealToText must give for the value, from MPFR's exact digits.
std::string Expected(Extended value) {
  if (IsZero(value) || IsSubnormal(value)) return "0";
  long e = 0;
  const std::string sixteen = TruncatedDigits(value, 16, &e);
  std::uint64_t fifteen = std::stoull(sixteen.substr(0, 15));
  if (sixteen[15] >= '5') ++fifteen;  // half up: the 16th digit of the exact value decides
  if (fifteen == 1'000'000'000'000'000ULL) {
    fifteen /= 10;
    ++e;
  }
  std::string digits = std::to_string(fifteen);
  while (digits.back() == '0') digits.pop_back();
  return Layout(IsNegative(value), digits, e);
}

void Check(Extended value, FailureBudget& budget, const char* what) {
  if (budget.Exhausted()) return;
  const std::string expected = Expected(value);
  const std::string got = RealToText(value);
  if (got != expected) {
    long e = 0;
    ADD_FAILURE() << what << ": RealToText(" << Describe(value) << ") gave '" << got
                  << "', expected '" << expected << "' (exact digits "
                  << TruncatedDigits(value, 30, &e) << "..., exponent " << e << ")";
    budget.Fail();
  }
}

// The layout rules on the Part's own examples, so that a wrong helper here
// cannot hide a wrong core.
TEST(RealToTextOracle, LayoutHelperGivesThePartsExamples) {
  // The extended values nearest 0.0001, 0.00001, -0.00000025, 1/3 and 2/3,
  // then the smallest subnormal, the largest and the smallest normal value.
  EXPECT_EQ(Expected(Exact(1.5L)), "1.5");
  EXPECT_EQ(Expected(Exact(100.0L)), "100");
  EXPECT_EQ(Expected(Exact(0xd.1b71758e219652cp-17L)), "0.0001");
  EXPECT_EQ(Expected(Exact(0xa.7c5ac471b478423p-20L)), "1E-5");
  EXPECT_EQ(Expected(Exact(-0x8.637bd05af6c69b6p-25L)), "-2.5E-7");
  EXPECT_EQ(Expected(Exact(123456789012345.0L)), "123456789012345");
  EXPECT_EQ(Expected(Exact(1e15L)), "1E15");
  EXPECT_EQ(Expected(Exact(1234567890123456.0L)), "1.23456789012346E15");
  EXPECT_EQ(Expected(Exact(0xa.aaaaaaaaaaaaaabp-5L)), "0.333333333333333");
  EXPECT_EQ(Expected(Exact(0xa.aaaaaaaaaaaaaabp-4L)), "0.666666666666667");
  EXPECT_EQ(Expected(Exact(0x1p-22L)), "2.38418579101563E-7");  // 2.384185791015625E-7, a tie
  EXPECT_EQ(Expected(Exact(-0.0L)), "0");
  EXPECT_EQ(Expected(Exact(0x1p-16445L)), "0");
  EXPECT_EQ(Expected(Exact(0xf.fffffffffffffffp+16380L)), "1.18973149535723E4932");
  EXPECT_EQ(Expected(Exact(0x1p-16382L)), "3.36210314311209E-4932");
}

// Random bit patterns over the whole normal range, and subnormals.
TEST(RealToTextOracle, RandomBitPatterns) {
  Random random(1515);
  FailureBudget budget;
  int cases = 0;
  for (; cases < 5000 && !budget.Exhausted(); ++cases) {
    // A quarter of them near the fixed-notation range, for its layouts, and
    // a quarter from 2^-140 to 2^-40, the size of residuals.
    const std::uint64_t kind = UniformBelow(random, 4);
    const Extended value = kind == 0   ? RandomExtended(random, 16383 - 20, 16383 + 56)
                           : kind == 1 ? RandomExtended(random, 16383 - 140, 16383 - 40)
                           : UniformBelow(random, 50) == 0 ? RandomExtended(random, 0, 0)
                                                           : RandomExtended(random, 1, 32766);
    Check(value, budget, "random bits");
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// Exact ties: values whose exact decimal has exactly 16 significant digits,
// the last a 5, such as 2^-22 = 2.384185791015625E-7, which round up. They
// are N * 10^m, N a 16-digit integer ending in 5 whose value is exactly an
// extended one: for m < 0 (dyadic fractions) N = M * 5^-m with M odd, so
// that N * 10^m = M / 2^-m; for m >= 0 the odd N * 5^m must stay below 2^64.
TEST(RealToTextOracle, ExactTies) {
  Random random(2222);
  FailureBudget budget;
  int cases = 0;
  constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
  for (; cases < 3000 && !budget.Exhausted(); ++cases) {
    const long m = UniformIn(random, -22, 6);
    std::uint64_t n = 0;
    if (m < 0) {
      std::uint64_t power = 1;
      for (long i = 0; i < -m; ++i) power *= 5;
      const std::uint64_t low = (kTen15 + power - 1) / power;
      const std::uint64_t high = (10 * kTen15 - 1) / power;
      std::uint64_t odd = low + UniformBelow(random, high - low + 1);
      if (odd % 2 == 0) odd = odd + 1 <= high ? odd + 1 : odd - 1;
      n = odd * power;
    } else {
      std::uint64_t limit = UINT64_MAX;
      for (long i = 0; i < m; ++i) limit /= 5;
      limit = std::min(limit, 10 * kTen15 - 1);
      n = kTen15 + UniformBelow(random, limit - kTen15 + 1);
      n = n - n % 10 + 5;
      if (n > limit) n -= 10;
    }
    // The value, exactly: MPFR must need no rounding.
    Real value;
    const std::string decimal = std::to_string(n) + "e" + std::to_string(m);
    if (mpfr_strtofr(value.get(), decimal.c_str(), nullptr, 10, MPFR_RNDN) != 0) {
      ADD_FAILURE() << "oracle: " << decimal << " is not exactly an extended value";
      budget.Fail();
      continue;
    }
    Extended tie = GetExact(value.get());
    if (UniformBelow(random, 2) == 0) tie = -tie;
    long e = 0;
    const std::string digits = TruncatedDigits(tie, 17, &e);
    ASSERT_EQ(digits.substr(15), "50") << decimal;  // a tie indeed
    Check(tie, budget, "exact tie");
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// The two extended neighbours of a decimal tie d1...d15 5 * 10^x that is not
// itself an extended value: the one below has the 16th to 19th digits 4999
// and rounds down, the one above 5000 and rounds up, the cases where first
// forming 18 digits and rounding that goes wrong. Over the whole range, and
// often near 10^15 and 0.0001, where the layout changes with the carry.
TEST(RealToTextOracle, NeighboursOfDecimalTies) {
  Random random(3333);
  FailureBudget budget;
  int cases = 0;
  while (cases < 4000 && !budget.Exhausted()) {
    const long choice = UniformIn(random, 0, 9);
    std::string digits =
        std::to_string(1'000'000'000'000'000ULL + UniformBelow(random, 9'000'000'000'000'000ULL));
    digits = digits.substr(0, 15);
    if (choice == 0) digits = "999999999999999";
    if (choice == 1) digits = "100000000000000";
    // The scientific exponent of the tie.
    const long x = choice < 5 ? UniformIn(random, -6, 17) : UniformIn(random, -4930, 4930);
    const std::string tie = digits + "5e" + std::to_string(x - 15);
    for (const mpfr_rnd_t direction : {MPFR_RNDD, MPFR_RNDU}) {
      Real value;
      const ExtendedRange range;
      mpfr_set_str(value.get(), tie.c_str(), 10, direction);
      const Extended neighbour = GetExact(value.get());
      Check(neighbour, budget,
            direction == MPFR_RNDD ? "below a decimal tie" : "above a decimal tie");
      Check(-neighbour, budget,
            direction == MPFR_RNDD ? "below a decimal tie" : "above a decimal tie");
      cases += 2;
    }
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

}  // namespace
}  // namespace newton::oracle
