// The exact decimal conversions (numerics/decimal_conversion.h) against MPFR:
// reading digits where the reader takes shortcuts (zeros skipped eight at a
// time, digits gathered in chunks of 19, texts of up to 19 digits read in
// one word, the bounds of the exponent), and the sixteen leading digits of
// values built to reach every branch of the scaling, the carries between
// the partial products of its 192-bit branch included.

#include <gmp.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "numerics/decimal_conversion.h"
#include "numerics/natural.h"
#include "tests/numerics/extended_bits_text.h"
#include "tests/numerics/oracle/mpfr_oracle.h"

namespace newton::numerics::oracle {
namespace {

std::string Zeros(std::size_t count) {
  std::string zeros(count, '0');
  return zeros;
}

// The digits read as MPFR reads the same decimal, correctly rounded to the
// extended format; beyond its range MPFR gives infinity and the reader
// nothing.
testing::AssertionResult ReadsAsMpfr(std::string_view integer, std::string_view fraction,
                                     int exponent, bool negative = false) {
  const std::string text =
      std::string(negative ? "-" : "") + (integer.empty() ? "0" : std::string(integer)) + "." +
      (fraction.empty() ? "0" : std::string(fraction)) + "e" + std::to_string(exponent);
  const Extended expected = DecimalToExtended(text);
  const std::optional<ExtendedBits> got =
      numerics::DecimalToExtended(integer, fraction, exponent, negative);
  const std::string shown =
      text.size() > 120 ? text.substr(0, 60) + "..." + text.substr(text.size() - 60) : text;
  if (IsInfinite(expected)) {
    if (!got) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << shown << ": read as " << ShowBits(*got) << ", MPFR overflows";
  }
  if (!got)
    return testing::AssertionFailure() << shown << ": refused, MPFR reads " << Describe(expected);
  if (SameBits(FromBits(*got), expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << shown << ": read as " << ShowBits(*got) << ", MPFR reads " << Describe(expected);
}

// Reports a failed check; false once the test has reported enough.
bool Check(FailureBudget& budget, const testing::AssertionResult& result) {
  if (result) return true;
  ADD_FAILURE() << result.message();
  return budget.Fail();
}

// Significant digits of the lengths around the reader's chunks: one, the
// eight the zero skipping compares at once, the 16 of two such chunks, the
// 19 of one word and one more, and the 38 of the first attempt.
const std::vector<std::string>& Significands() {
  static const std::vector<std::string> digits = {
      "1",
      "7",
      "12345678",
      "123456789",
      "1234567890123456",
      "12345678901234567",
      "1234567890123456789",
      "12345678901234567891",
      "10000000000000000000000000000000000001",
      "123456789012345678901234567890123456789",
  };
  return digits;
}

TEST(DecimalToExtendedOracle, LeadingZerosOfEveryLength) {
  FailureBudget budget;
  for (const std::string& digits : Significands()) {
    for (std::size_t zeros = 0; zeros <= 40; ++zeros) {
      const std::string padded = Zeros(zeros) + digits;
      for (const int exponent : {0, -7, 25}) {
        if (!Check(budget, ReadsAsMpfr(padded, "", exponent))) return;
        if (!Check(budget, ReadsAsMpfr("", padded, exponent))) return;
        // Zeros on both sides of the point, the integer part all zeros.
        for (std::size_t before = 0; before <= 20; ++before) {
          if (!Check(budget, ReadsAsMpfr(Zeros(before), padded, exponent))) return;
        }
      }
    }
  }
}

TEST(DecimalToExtendedOracle, TrailingZerosOfEveryLength) {
  FailureBudget budget;
  for (const std::string& digits : Significands()) {
    for (std::size_t zeros = 0; zeros <= 40; ++zeros) {
      const std::string trailing = Zeros(zeros);
      for (const int exponent : {0, -30, 12}) {
        if (!Check(budget, ReadsAsMpfr(digits + trailing, "", exponent)) ||
            !Check(budget, ReadsAsMpfr(digits, trailing, exponent)) ||
            !Check(budget, ReadsAsMpfr("", digits + trailing, exponent)) ||
            !Check(budget, ReadsAsMpfr(digits + trailing, trailing, exponent)) ||
            !Check(budget, ReadsAsMpfr(trailing + digits, trailing, exponent, true))) {
          return;
        }
      }
    }
  }
}

TEST(DecimalToExtendedOracle, OnlyZerosAreAZeroOfTheirSign) {
  for (std::size_t integer = 0; integer <= 33; ++integer) {
    for (std::size_t fraction = 0; fraction <= 33; ++fraction) {
      if (integer + fraction == 0) continue;
      for (const bool negative : {false, true}) {
        ExtendedBits zero;
        zero.negative = negative;
        const std::optional<ExtendedBits> got =
            numerics::DecimalToExtended(Zeros(integer), Zeros(fraction), 4000, negative);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(SameBits(FromBits(*got), FromBits(zero)))
            << integer << " and " << fraction << " zeros: " << ShowBits(*got);
      }
    }
  }
}

// The decimal digits of base + offset.
std::string IntegerDigits(const mpz_t base, long offset) {
  mpz_t value;
  mpz_init(value);
  if (offset >= 0) {
    mpz_add_ui(value, base, static_cast<unsigned long>(offset));
  } else {
    mpz_sub_ui(value, base, static_cast<unsigned long>(-offset));
  }
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(std::char_traits<char>::length(digits.c_str()));
  mpz_clear(value);
  return digits;
}

TEST(DecimalToExtendedOracle, IntegersAroundTheWordsAndChunks) {
  // 10^19 ends the digits read in one word, 2^64 ends the word; 2^64 and
  // 2^65 are also where the rounding carries into a new binade.
  struct Base {
    unsigned long radix;
    unsigned long power;
  };
  FailureBudget budget;
  for (const Base base : {Base{10, 18}, Base{10, 19}, Base{10, 20}, Base{2, 63}, Base{2, 64},
                          Base{2, 65}, Base{2, 66}, Base{10, 38}, Base{2, 128}}) {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, base.radix, base.power);
    for (long offset = -5; offset <= 5 && !budget.Exhausted(); ++offset) {
      const std::string digits = IntegerDigits(power, offset);
      const auto length = static_cast<int>(digits.size());
      // The integer alone, behind a zero, as a fraction, near both ends of
      // the range, and split by the point.
      for (const auto& [integer, fraction, exponent] :
           {std::tuple{digits, std::string(), 0}, std::tuple{"0" + digits, std::string(), 0},
            std::tuple{std::string(), digits, length}, std::tuple{digits, std::string(), -length},
            std::tuple{digits, std::string(), 4932 - length},
            std::tuple{digits, std::string(), -4940 - length},
            std::tuple{digits.substr(0, 3), digits.substr(3), 0}}) {
        if (!Check(budget, ReadsAsMpfr(integer, fraction, exponent))) break;
      }
    }
    mpz_clear(power);
  }
}

TEST(DecimalToExtendedOracle, ExponentsAtTheEdgesOfTheRange) {
  // 1E4932 and the largest value about 1.18973149535723176502E4932 near the
  // top; half the smallest subnormal, about 1.82E-4951, near the bottom.
  struct Edge {
    const char* digits;
    int exponent;  // of the digits' last place
  };
  const std::vector<Edge> edges = {
      {"1", 4932},
      {"1", 4933},
      {"9", 4932},
      {"118973149535723176502", 4912},
      {"118973149535723176505", 4912},
      {"118973149535723176506", 4912},
      {"11897314953572317650", 4913},
      {"11897314953572317651", 4913},
      {"2", -4951},
      {"18", -4952},
      {"19", -4952},
      {"182", -4953},
      {"183", -4953},
      {"9", -4952},
      {"99", -4953},
      {"36451995318824746025", -4970},
      {"1", -4951},
  };
  FailureBudget budget;
  for (const Edge& edge : edges) {
    const std::string digits = edge.digits;
    const auto length = static_cast<int>(digits.size());
    for (const std::size_t zeros : {0, 1, 2, 7, 8, 9, 15, 16, 17, 19, 20, 5000}) {
      const auto z = static_cast<int>(zeros);
      // The same value with leading zeros in front of the integer digits, as
      // a fraction behind zeros, and with trailing zeros.
      if (!Check(budget, ReadsAsMpfr(Zeros(zeros) + digits, "", edge.exponent)) ||
          !Check(budget, ReadsAsMpfr("", Zeros(zeros) + digits, edge.exponent + length + z)) ||
          !Check(budget,
                 ReadsAsMpfr(Zeros(zeros), digits + Zeros(zeros), edge.exponent + length)) ||
          !Check(budget, ReadsAsMpfr(digits + Zeros(zeros), "", edge.exponent - z, true))) {
        return;
      }
    }
  }
  for (const int exponent : {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) {
    EXPECT_TRUE(ReadsAsMpfr("1", "", exponent)) << exponent;
    EXPECT_TRUE(ReadsAsMpfr("000000001", "000000001", exponent)) << exponent;
  }
}

// The first sixteen digits MPFR writes, truncated, as SixteenDigits gives
// them: |value| = digits * 10^exponent with 10^15 <= digits < 10^16.
LeadingDigits MpfrSixteenDigits(const ExtendedBits& bits) {
  long exponent = 0;
  const std::string digits = TruncatedDigits(FromBits(bits), 16, &exponent);
  return {std::stoull(digits), static_cast<int>(exponent - 16)};
}

testing::AssertionResult WritesAsMpfr(const ExtendedBits& bits) {
  const LeadingDigits expected = MpfrSixteenDigits(bits);
  const LeadingDigits got = SixteenDigits(bits);
  if (got.digits == expected.digits && got.exponent == expected.exponent) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << ShowBits(bits) << ": " << got.digits << "E" << got.exponent
                                     << ", MPFR " << expected.digits << "E" << expected.exponent;
}

const std::vector<std::uint64_t>& EdgeSignificands() {
  static const std::vector<std::uint64_t> significands = [] {
    std::vector<std::uint64_t> list = {kIntegerBit, ~0ULL, kIntegerBit | 1U, ~0ULL - 1,
                                       0xCFE5'0AF4'F08A'E320ULL};
    Random random(27);
    for (int i = 0; i < 4; ++i) list.push_back(random() | kIntegerBit);
    return list;
  }();
  return significands;
}

// Every binade from 10^-45 to 10^45, where the scaling takes its one-word,
// two-word and 192-bit branches and their edges, and every 61st binade of
// the rest of the range, where it computes with big numbers.
TEST(SixteenDigitsOracle, EveryBranchOfTheScaling) {
  FailureBudget budget;
  std::vector<unsigned> exponents;
  for (unsigned biased = 1; biased < unsigned{kExtendedMaxExponent}; ++biased) {
    const long unbiased = static_cast<long>(biased) - kExtendedBias;
    if ((unbiased >= -160 && unbiased <= 160) || biased % 61 == 0 || biased < 4 ||
        biased + 4 > unsigned{kExtendedMaxExponent}) {
      exponents.push_back(biased);
    }
  }
  for (const unsigned biased : exponents) {
    for (const std::uint64_t significand : EdgeSignificands()) {
      if (!Check(budget, WritesAsMpfr({false, static_cast<std::uint16_t>(biased), significand}))) {
        return;
      }
    }
  }
  for (const std::uint64_t significand : {1ULL, 2ULL, 0x7FFF'FFFF'FFFF'FFFFULL, 12345ULL}) {
    EXPECT_TRUE(WritesAsMpfr({false, 0, significand}));
  }
}

// Significands m whose product m * 5^27 * 5^(j - 27), formed from two
// 64 x 64-bit partial products, carries from the lower product's high word
// into the upper product's: that needs the upper product's low word within
// 5^(j - 27) of 2^64, one value in about 2^64 / 5^(j - 27), which no random
// choice finds for small j. So for each j the candidates are made: the
// upper product's low word is -t mod 2^64 for small t when the upper word
// h of m * 5^27 is -t / 5^(j - 27) mod 2^64, and m follows from h.
__extension__ using Wide = unsigned __int128;

std::uint64_t InverseModTwoTo64(std::uint64_t odd) {
  std::uint64_t inverse = odd;  // Newton's iteration, correct to 3 bits at first
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

std::vector<std::uint64_t> CarryingSignificands(unsigned j) {
  const std::uint64_t five27 = kFivePowers[kLargestFivePower];
  const std::uint64_t factor = kFivePowers[j - kLargestFivePower];
  const std::uint64_t inverse = InverseModTwoTo64(factor);
  std::vector<std::uint64_t> found;
  for (std::uint64_t t = 1; t < factor && t <= 20000 && found.size() < 3; ++t) {
    const std::uint64_t high = (0 - t) * inverse;  // high * factor = -t mod 2^64
    // m * 5^27 >> 64 for normal significands lies in [5^27 / 2, 5^27).
    if (high < five27 / 2 || high >= five27) continue;
    const Wide target = static_cast<Wide>(high) << 64U;
    for (Wide m = (target + five27 - 1) / five27;; ++m) {
      const Wide first = m * five27;
      if (static_cast<std::uint64_t>(first >> 64U) != high) break;
      if (m < kIntegerBit || m > ~0ULL) continue;
      const Wide low = static_cast<Wide>(static_cast<std::uint64_t>(first)) * factor;
      const auto low_high = static_cast<std::uint64_t>(low >> 64U);
      const std::uint64_t high_low = high * factor;
      if (high_low + low_high < high_low) found.push_back(static_cast<std::uint64_t>(m));
    }
  }
  return found;
}

TEST(SixteenDigitsOracle, CarriesBetweenPartialProducts) {
  std::size_t powers_with_carries = 0;
  FailureBudget budget;
  for (unsigned j = kLargestFivePower + 1; j <= 2 * kLargestFivePower; ++j) {
    const std::vector<std::uint64_t> significands = CarryingSignificands(j);
    if (!significands.empty()) ++powers_with_carries;
    for (const std::uint64_t significand : significands) {
      // Every binade from 2^-170 to 2^-30 (10^-51 to 10^-9): the ones where
      // the writer scales by 10^j are among them.
      for (int unbiased = -170; unbiased <= -30; ++unbiased) {
        const ExtendedBits bits{false, static_cast<std::uint16_t>(unbiased + kExtendedBias),
                                significand};
        if (!Check(budget, WritesAsMpfr(bits))) return;
      }
    }
  }
  // The construction itself: most powers have such significands (the
  // smallest factors 5 and 25 leave too few candidates to be sure of one).
  EXPECT_GE(powers_with_carries, 20U);
}

}  // namespace
}  // namespace newton::numerics::oracle
