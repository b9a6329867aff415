// TextToReal bit for bit against MPFR's correctly rounded reading of the same
// decimal number, rounded to the extended format with its subnormals.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/field_text.h"
#include "tests/numerics/extended_literal.h"
#include "tests/numerics/oracle/mpfr_oracle.h"

namespace newton::oracle {
namespace {

using namespace numerics;          // the extended type
using namespace numerics::oracle;  // MPFR at its precision and range

// A decimal number, value = sign * digits * 10^exponent, digits possibly with
// leading zeros.
struct Number {
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

// The number in MPFR's syntax, independent of the layout of the field text.
std::string MpfrText(const Number& n) {
  return (n.negative ? "-" : "") + n.digits + "e" + std::to_string(n.exponent);
}

// The number in a random layout of the field grammar: optional spaces and
// sign, the separator anywhere among the digits (or none), extra zeros, and
// an exponent of at most four digits after optional leading zeros ("E", "e",
// an optional sign).
std::string FieldText(const Number& n, Random& random) {
  const auto length = static_cast<long>(n.digits.size());
  // before = how many digits stand before the separator; the text's exponent
  // is then exponent + length - before, which must stay within 4999.
  long low = std::max(-3L, n.exponent + length - 4999);
  long high = std::min(length + 3, n.exponent + length + 4999);
  if (low > high) {  // needs more zeros around the digits than we add
    low = high = n.exponent + length - (n.exponent > 0 ? 4999 : -4999);
  }
  const long before = UniformIn(random, low, high);
  const long text_exponent = n.exponent + length - before;

  std::string text(static_cast<std::size_t>(UniformIn(random, 0, 2)), ' ');
  if (n.negative) {
    text += '-';
  } else if (UniformBelow(random, 4) == 0) {
    text += '+';
  }
  if (before <= 0) {
    if (UniformBelow(random, 2) == 0) text += '0';
    text += '.';
    text.append(static_cast<std::size_t>(-before), '0');
    text += n.digits;
  } else if (before >= length) {
    text += n.digits;
    text.append(static_cast<std::size_t>(before - length), '0');
    if (UniformBelow(random, 2) == 0) text += '.';
  } else {
    text += n.digits.substr(0, static_cast<std::size_t>(before));
    text += '.';
    text += n.digits.substr(static_cast<std::size_t>(before));
  }
  if (text_exponent != 0 || UniformBelow(random, 4) == 0) {
    text += UniformBelow(random, 2) == 0 ? 'E' : 'e';
    if (text_exponent < 0) {
      text += '-';
    } else if (UniformBelow(random, 2) == 0) {
      text += '+';
    }
    text.append(static_cast<std::size_t>(UniformIn(random, 0, 2)), '0');
    text += std::to_string(std::labs(text_exponent));
  }
  text.append(static_cast<std::size_t>(UniformIn(random, 0, 2)), ' ');
  return text;
}

std::string Shorten(const std::string& text) {
  if (text.size() <= 120) return "'" + text + "'";
  return "'" + text.substr(0, 60) + "..." + text.substr(text.size() - 40) + "' (" +
         std::to_string(text.size()) + " characters)";
}

// Reads the text with the core and the number with MPFR; reports a mismatch.
void Check(const std::string& text, const Number& number, FailureBudget& budget) {
  if (budget.Exhausted()) return;
  const Extended expected = DecimalToExtended(MpfrText(number));
  Extended got = 0;
  bool failed = false;
  try {
    got = TextToReal(text);
  } catch (const EConvertError&) {
    failed = true;
  }
  if (IsInfinite(expected)) {
    if (!failed) {
      ADD_FAILURE() << "TextToReal(" << Shorten(text) << ") gave " << Describe(got)
                    << ", expected EConvertError (beyond the largest extended)";
      budget.Fail();
    }
  } else if (failed) {
    ADD_FAILURE() << "TextToReal(" << Shorten(text) << ") threw EConvertError, expected "
                  << Describe(expected);
    budget.Fail();
  } else if (!SameBits(got, expected)) {
    ADD_FAILURE() << "TextToReal(" << Shorten(text) << ") gave " << Describe(got) << ", MPFR gives "
                  << Describe(expected);
    budget.Fail();
  }
}

std::string RandomDigits(Random& random, long count) {
  std::string digits;
  for (long i = 0; i < count; ++i) digits += static_cast<char>('0' + UniformBelow(random, 10));
  return digits;
}

// digits + 1 in the last place (the result may be one digit longer).
std::string Increment(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  return "1" + digits;
}

// The exact decimal of the midpoint between the extended value of the given
// biased exponent and significand and the next larger one:
// (2 * significand + 1) * 2^(spacing - 1), spacing the value's last place.
Decimal Midpoint(unsigned biased_exponent, std::uint64_t significand) {
  const long spacing = biased_exponent == 0 ? -16445 : static_cast<long>(biased_exponent) - 16446;
  Real midpoint(66);
  mpz_t odd;
  mpz_init_set_ui(odd, static_cast<unsigned long>(significand));
  mpz_mul_2exp(odd, odd, 1);
  mpz_add_ui(odd, odd, 1);
  mpfr_set_z_2exp(midpoint.get(), odd, spacing - 1, MPFR_RNDN);
  mpz_clear(odd);
  return ExactDecimal(midpoint.get());
}

// Decimal texts of 1 to 40 digits with random digits, the separator anywhere
// and values from below half the smallest subnormal to above the largest.
TEST(TextToRealOracle, RandomShortTexts) {
  Random random(20240601);
  FailureBudget budget;
  int cases = 0;
  for (; cases < 4000 && !budget.Exhausted(); ++cases) {
    Number n;
    n.negative = UniformBelow(random, 2) == 0;
    const long count = UniformIn(random, 1, 40);
    n.digits = RandomDigits(random, count);
    // A random decimal magnitude (of the first digit) over the whole range.
    const long magnitude = UniformIn(random, -4975, 4945);
    n.exponent = magnitude - (count - 1);
    Check(FieldText(n, random), n, budget);
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// The texts of at most 19 digits with a decimal exponent from -30 to 30,
// which are read on 128-bit integers alone, and the 20 to 40 digit ones near
// them: random digits, and the first digits of midpoints between values
// from 2^-100 to 2^100, truncated (just below) and rounded up (just above).
TEST(TextToRealOracle, TextsOfEverydaySize) {
  Random random(1919);
  FailureBudget budget;
  int cases = 0;
  for (; cases < 3000 && !budget.Exhausted(); ++cases) {
    Number n;
    n.negative = UniformBelow(random, 2) == 0;
    n.digits = RandomDigits(random, UniformIn(random, 1, cases % 4 == 0 ? 40 : 19));
    n.exponent = UniformIn(random, -30, 30);
    Check(FieldText(n, random), n, budget);
  }
  while (cases < 7000 && !budget.Exhausted()) {
    const auto biased = static_cast<unsigned>(UniformIn(random, 16383 - 100, 16383 + 100));
    const Decimal midpoint = Midpoint(biased, random() | (1ULL << 63U));
    const auto length = static_cast<long>(midpoint.digits.size());
    const long count = UniformIn(random, 1, std::min(length - 1, 40L));
    const bool negative = UniformBelow(random, 2) == 0;
    const Number below{negative, midpoint.digits.substr(0, static_cast<std::size_t>(count)),
                       midpoint.exponent + length - count};
    const Number above{negative, Increment(below.digits), below.exponent};
    Check(FieldText(below, random), below, budget);
    Check(FieldText(above, random), above, budget);
    cases += 2;
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// Texts at and near the midpoints between adjacent extended values over the
// whole range: the exact midpoint where it has at most 40 digits (rounding
// to even), and its first 1 to 40 digits truncated (just below) and rounded
// up in the last digit (just above).
TEST(TextToRealOracle, NearHalfwayShortTexts) {
  Random random(777);
  FailureBudget budget;
  int cases = 0;
  int exact_halfway = 0;
  while (cases < 4000 && !budget.Exhausted()) {
    const bool short_midpoint = UniformBelow(random, 3) == 0;
    // Midpoints of at most 40 digits lie between about 2^36 and 2^130.
    const auto biased = static_cast<unsigned>(short_midpoint ? UniformIn(random, 16418, 16512)
                                                             : UniformIn(random, 0, 32766));
    std::uint64_t significand = random();
    if (biased == 0) {
      significand &= ~(1ULL << 63U);
    } else {
      significand |= 1ULL << 63U;
    }
    if (short_midpoint) significand &= ~((1ULL << UniformIn(random, 0, 40)) - 1);  // fewer digits
    const Decimal midpoint = Midpoint(biased, significand);
    const auto length = static_cast<long>(midpoint.digits.size());
    const bool negative = UniformBelow(random, 2) == 0;
    if (length <= 40) {
      const Number n{negative, midpoint.digits, midpoint.exponent};
      Check(FieldText(n, random), n, budget);
      ++exact_halfway;
      ++cases;
    }
    const long count = UniformIn(random, 1, std::min(40L, length - 1));
    if (count < 1) continue;
    Number below{negative, midpoint.digits.substr(0, static_cast<std::size_t>(count)),
                 midpoint.exponent + length - count};
    Number above{negative, Increment(below.digits), below.exponent};
    Check(FieldText(below, random), below, budget);
    Check(FieldText(above, random), above, budget);
    cases += 2;
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
  EXPECT_GE(exact_halfway, 200) << "too few exact midpoints were generated";
}

// The exact values where the reading changes: the overflow threshold (the
// midpoint between the largest value and 2^16384, which rounds to even and
// so overflows), the largest value, the smallest normal and the midpoint
// below it, the smallest subnormal, half of it (rounds to 0) and 1.5 and 2.5
// times it (round to 2 times it). Each one exactly, followed by zeros and a
// final 1, with its last digit lowered and nines appended, and its first 1 to
// 40 digits truncated and rounded up.
TEST(TextToRealOracle, TextsNearTheEndsOfTheRange) {
  Random random(4932);
  FailureBudget budget;
  int cases = 0;
  struct Boundary {
    std::uint64_t odd;  // value = odd * 2^binary
    long binary;
  };
  const Boundary boundaries[] = {
      {1, 16384},       // 2^16384, the first power of two beyond the range
      {1, -16382},      // smallest normal
      {1, -16445},      // smallest subnormal
      {1, -16446},      // half of it
      {3, -16446},      // 1.5 times it
      {5, -16446},      // 2.5 times it
      {~0ULL, -16446},  // midpoint of the largest subnormal and the smallest normal
  };
  std::vector<Decimal> values;
  for (const Boundary& b : boundaries) {
    Real value(66);
    mpfr_set_ui_2exp(value.get(), b.odd, b.binary, MPFR_RNDN);
    values.push_back(ExactDecimal(value.get()));
  }
  // The largest value and the overflow threshold have 65 and 64 bit integers.
  for (const bool threshold : {false, true}) {
    Real value(66);
    mpfr_set_ui_2exp(value.get(), ~0ULL, 0, MPFR_RNDN);  // 2^64 - 1
    if (threshold) {
      mpfr_mul_2ui(value.get(), value.get(), 1, MPFR_RNDN);
      mpfr_add_ui(value.get(), value.get(), 1, MPFR_RNDN);  // 2^65 - 1
    }
    mpfr_mul_2si(value.get(), value.get(), threshold ? 16319 : 16320, MPFR_RNDN);
    values.push_back(ExactDecimal(value.get()));
  }
  for (const Decimal& d : values) {
    const auto length = static_cast<long>(d.digits.size());
    for (const bool negative : {false, true}) {
      const std::string zeros(static_cast<std::size_t>(UniformIn(random, 1, 30)), '0');
      std::string lowered = d.digits;
      --lowered.back();  // the exact digits end in a non-zero digit
      const Number forms[] = {
          {negative, d.digits, d.exponent},
          {negative, d.digits + zeros + "1", d.exponent - static_cast<long>(zeros.size()) - 1},
          {negative, lowered + "99999", d.exponent - 5},
      };
      for (const Number& n : forms) {
        Check(FieldText(n, random), n, budget);
        ++cases;
      }
      for (long count = 1; count <= 40 && count < length; ++count) {
        const Number below{negative, d.digits.substr(0, static_cast<std::size_t>(count)),
                           d.exponent + length - count};
        const Number above{negative, Increment(below.digits), below.exponent};
        Check(FieldText(below, random), below, budget);
        Check(FieldText(above, random), above, budget);
        cases += 2;
      }
    }
  }
  // Random short texts within a factor of ten of each end.
  for (int i = 0; i < 1500 && !budget.Exhausted(); ++i) {
    Number n;
    n.negative = UniformBelow(random, 2) == 0;
    const long count = UniformIn(random, 1, 40);
    n.digits = std::to_string(UniformIn(random, 1, 9)) + RandomDigits(random, count - 1);
    const long ends[] = {4932, -4932, -4951, -4952};
    n.exponent = ends[UniformBelow(random, 4)] - (count - 1);
    Check(FieldText(n, random), n, budget);
    ++cases;
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// Halfway cases of 10^4 to 10^5 digits: a long exact midpoint (the ones of
// subnormals have about 11,500 significant digits) padded with zeros (still a
// tie), then with a final 1 (just above), and lowered in its last digit with
// nines appended (just below): correct rounding for any length.
TEST(TextToRealOracle, LongHalfwayTexts) {
  Random random(100000);
  FailureBudget budget;
  int cases = 0;
  const unsigned biased_exponents[] = {0, 0, 1, 5000, 16383, 28000, 32766, 32766};
  for (const unsigned biased : biased_exponents) {
    std::uint64_t significand = random();
    significand = biased == 0 ? significand & ~(1ULL << 63U) : significand | (1ULL << 63U);
    const Decimal midpoint = Midpoint(biased, significand);
    const auto length = static_cast<long>(midpoint.digits.size());
    const long padded = UniformIn(random, 10000, 100000);
    const long zeros = std::max(0L, padded - length - 1);
    const bool negative = UniformBelow(random, 2) == 0;
    std::string lowered = midpoint.digits;
    --lowered.back();  // the exact digits end in a non-zero digit
    const Number forms[] = {
        {negative, midpoint.digits + std::string(static_cast<std::size_t>(zeros), '0'),
         midpoint.exponent - zeros},
        {negative, midpoint.digits + std::string(static_cast<std::size_t>(zeros), '0') + "1",
         midpoint.exponent - zeros - 1},
        {negative, lowered + std::string(static_cast<std::size_t>(zeros), '9'),
         midpoint.exponent - zeros},
    };
    for (const Number& n : forms) {
      Check(FieldText(n, random), n, budget);
      ++cases;
    }
  }
  EXPECT_EQ(budget.Failures(), 0) << "in " << cases << " cases";
}

// The oracle itself on values known without MPFR, so that a wrong exponent
// range or a wrong subnormal rounding in the oracle cannot pass unnoticed.
TEST(TextToRealOracle, OracleKnowsTheEnds) {
  // odd * 2^binary exactly in decimal, with the digits of suffix appended.
  const auto exact = [](std::uint64_t odd, long binary, const std::string& suffix = "") {
    Real value(66);
    mpfr_set_ui_2exp(value.get(), odd, binary, MPFR_RNDN);
    const Decimal d = ExactDecimal(value.get());
    return d.digits + suffix + "e" + std::to_string(d.exponent - static_cast<long>(suffix.size()));
  };
  const Extended smallest = Exact(0x1p-16445L);
  const Extended smallest_normal = Exact(0x1p-16382L);
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(1, -16445)), smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(1, -16446)), Extended(0)));
  EXPECT_TRUE(SameBits(DecimalToExtended("-" + exact(1, -16446)), -Extended(0)));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(1, -16446, "0001")), smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(3, -16446, "0001")), 2 * smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(5, -16446, "0001")), 3 * smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(5, -16447)), smallest));  // 1.25
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(1, -16447)), Extended(0)));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(3, -16446)), 2 * smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(5, -16446)), 2 * smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(7, -16446)), 4 * smallest));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(1, -16382)), smallest_normal));
  EXPECT_TRUE(SameBits(DecimalToExtended(exact(~0ULL, -16446)), smallest_normal));
  EXPECT_TRUE(SameBits(DecimalToExtended("1.18973149535723176502e4932"),
                       Exact(0xf.fffffffffffffffp+16380L)));
  EXPECT_TRUE(IsInfinite(DecimalToExtended("1.18973149535723176509e4932")));
  EXPECT_TRUE(SameBits(DecimalToExtended("0.1"), Exact(0xc.ccccccccccccccdp-7L)));
  EXPECT_TRUE(SameBits(DecimalToExtended("3.6e-4951"), smallest));
}

}  // namespace
}  // namespace newton::oracle
