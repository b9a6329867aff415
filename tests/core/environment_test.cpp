// The conversions, sine and cosine give the same bits and texts whatever the
// process has done to its floating-point environment or C locale: they work
// on integers alone. Each environment is set for one check and restored
// after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <clocale>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/field_text.h"
#include "core/newton_step.h"
#include "numerics/extended.h"
#include "numerics/sine_cosine.h"
#include "tests/core/comma_locale.h"
#include "tests/numerics/extended_bits_text.h"
#include "tests/numerics/x87_control_word.h"

namespace newton {
namespace {

using namespace numerics;  // the extended type and its tests' literals

// What a conversion gave: the bits or text, or the error's message.
struct Result {
  std::string text;
  friend bool operator==(const Result&, const Result&) = default;
};

// The texts read and the values written: short and long texts (1 + 2^-64,
// halfway between 1 and the next value, then zeros and a 1), halfway
// points in binary (2^64 + 1 and + 3 round to even), the ends of the range,
// a text just past the overflow threshold, and values of every layout.
std::vector<Result> Conversions() {
  const std::string long_text =
      "1.0000000000000000000542101086242752217003726400434970855712890625" +
      std::string(3000, '0') + "1";
  const std::vector<std::string> texts = {
      "1.90099559420391",
      "0.1",
      "-2.5E-7",
      "2",
      "18446744073709551617",
      "18446744073709551619",
      "0.333333333333333333333333333333333333333333",
      "1e-4950",
      "3.6451995318824746025e-4951",
      "1.18973149535723176502e4932",
      "1.18973149535723176509e4932",
      "1,5",
      long_text,
  };
  const ExtendedBits bit_patterns[] = {
      {false, 0x3FFE, 0xAAAA'AAAA'AAAA'AAABULL},  // 2/3
      {true, 0x3FFF, 0xF351'1B3F'4D35'C4A0ULL},
      {false, 0x3FE9, 0x8000'0000'0000'0000ULL},  // 2^-22, a decimal tie at the 16th digit
      {false, 0x7FFE, 0xFFFF'FFFF'FFFF'FFFFULL},
      {false, 0x0001, 0x8000'0000'0000'0000ULL},
      {true, 0x4032, 0xE35F'A931'A000'0000ULL},
      {false, 0x3FC2, 0xFFFF'FFFF'FFFF'FFFFULL},
  };
  const auto comma = DecimalSeparator::FromLocale(",");
  std::vector<Result> results;
  for (const std::string& text : texts) {
    for (const DecimalSeparator& separator : {DecimalSeparator(), comma}) {
      try {
        const Extended value = TextToReal(text, separator);
        results.push_back({ShowBits(ToBits(value)) + " " + RealToText(value, separator)});
      } catch (const EConvertError& error) {
        results.push_back({error.Message()});
      }
    }
  }
  for (const ExtendedBits& bits : bit_patterns) {
    results.push_back({RealToText(FromBits(bits)) + " " + RealToText(FromBits(bits), comma)});
  }
  // Sine and cosine, through the fast path and the accurate path alone: the
  // worked example's start, a value next to a multiple of pi/2 (the nearest
  // below 2^63), one near 2^63, a subnormal, and cos 2^-32, which only the
  // accurate path decides.
  const ExtendedBits trig_arguments[] = {
      {false, 0x4000, 0x8000'0000'0000'0000ULL},  // 2
      {true, 0x3FFF, 0xF351'1B3F'4D35'C4A0ULL},  {false, 0x402F, 0xFB3A'B09A'4BA1'D149ULL},
      {true, 0x403D, 0xFFFF'FFFF'FFFF'FFFFULL},  {false, 0x0000, 0x0000'0000'1234'5678ULL},
      {false, 0x3FDF, 0x8000'0000'0000'0000ULL},  // 2^-32
  };
  for (const ExtendedBits& x : trig_arguments) {
    results.push_back({"sin " + ShowBits(ToBits(Sine(FromBits(x)))) + " cos " +
                       ShowBits(ToBits(Cosine(FromBits(x)))) + " accurate " +
                       ShowBits(trig::SineCosineAccurate(trig::Function::kSine, x)) + " " +
                       ShowBits(trig::SineCosineAccurate(trig::Function::kCosine, x))});
  }
  return results;
}

// Runs the conversions with the environment changed by change and restored
// afterwards, even when a check fails.
std::vector<Result> ConversionsWith(const std::function<void()>& change) {
  std::fenv_t environment;
  std::fegetenv(&environment);
#if defined(__i386__) || defined(__x86_64__)
  const std::uint16_t control = test::ControlWord();
#endif
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  struct Restore {
    std::function<void()> restore;
    ~Restore() { restore(); }
  } restore{[&] {
    std::setlocale(LC_ALL, locale.c_str());
#if defined(__i386__) || defined(__x86_64__)
    test::LoadControlWord(control);
#endif
    std::fesetenv(&environment);
  }};
  change();
  return Conversions();
}

void RoundUpward() { ASSERT_EQ(std::fesetround(FE_UPWARD), 0); }

void GermanLocale() {
  if (std::setlocale(LC_ALL, test::kCommaLocale) == nullptr) {
    GTEST_SKIP() << "the " << test::kCommaLocale
                 << " locale is missing (scripts/install-deps test generates it)";
  }
}

class ConversionsIgnoreTheEnvironment : public testing::Test {
 protected:
  const std::vector<Result> expected_ = Conversions();
};

TEST_F(ConversionsIgnoreTheEnvironment, RoundingUpward) {
  EXPECT_EQ(ConversionsWith(RoundUpward), expected_);
}

TEST_F(ConversionsIgnoreTheEnvironment, RoundingTowardZero) {
  EXPECT_EQ(ConversionsWith([] { ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0); }), expected_);
}

#if defined(__i386__) || defined(__x86_64__)
TEST_F(ConversionsIgnoreTheEnvironment, X87PrecisionAt53Bits) {
  const auto precision53 = [] {
    test::LoadControlWord(static_cast<std::uint16_t>((test::ControlWord() & ~0x0300U) | 0x0200U));
  };
  EXPECT_EQ(ConversionsWith(precision53), expected_);
}
#endif

TEST_F(ConversionsIgnoreTheEnvironment, GermanCLocale) {
  bool skipped = false;
  const auto results = ConversionsWith([&] {
    GermanLocale();
    skipped = IsSkipped();
  });
  if (!skipped) {
    EXPECT_EQ(results, expected_);
  }
}

TEST_F(ConversionsIgnoreTheEnvironment, AllAtOnce) {
  const auto results = ConversionsWith([] {
    RoundUpward();
#if defined(__i386__) || defined(__x86_64__)
    test::LoadControlWord(static_cast<std::uint16_t>((test::ControlWord() & ~0x0300U) | 0x0200U));
#endif
    std::setlocale(LC_ALL, test::kCommaLocale);  // where it exists
  });
  EXPECT_EQ(results, expected_);
}

// The table above must hold what it claims, or the checks prove little.
TEST_F(ConversionsIgnoreTheEnvironment, CasesCoverRoundingAndErrors) {
  const auto has = [&](const std::string& part) {
    return std::any_of(expected_.begin(), expected_.end(),
                       [&](const Result& r) { return r.text.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("+403f:8000000000000000"));  // 2^64 + 1 rounds down to even
  EXPECT_TRUE(has("+403f:8000000000000002"));  // 2^64 + 3 rounds up to even
  EXPECT_TRUE(has("'1.18973149535723176509e4932' is not a valid floating point value"));
  EXPECT_TRUE(has("0.666666666666667 0,666666666666667"));
  EXPECT_TRUE(has("2.38418579101563E-7"));
  EXPECT_TRUE(has("sin +3ffe:e8c7b7568da22efd cos -3ffd:d51132ba9b902522"));  // at 2
  EXPECT_TRUE(
      has("cos +3fff:8000000000000000 accurate +3fdf:8000000000000000 "
          "+3fff:8000000000000000"));  // cos 2^-32 rounds to 1
}

}  // namespace
}  // namespace newton
