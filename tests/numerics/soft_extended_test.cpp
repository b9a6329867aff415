// The software extended type against the x87 unit, bit for bit: every
// operation on operand pairs drawn at random and on pairs chosen where
// floating-point arithmetic goes wrong (TestFloat's families: runs of ones and
// zeros, exponent gaps, cancellation, ties in the subnormal range, the
// overflow and underflow thresholds, special values). The operands are made
// from generated bits at run time, so the compiler folds nothing. NaN results
// too must have the x87's sign and payload.

#include "numerics/soft_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/numerics/random.h"

namespace newton::numerics {
namespace {

#if defined(__x86_64__) || defined(__i386__)

using test::Random;

constexpr std::uint16_t kMax = kExtendedMaxExponent;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

std::string Describe(const ExtendedBits& bits) {
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), "%c%04x:%016" PRIx64 " (%.21Lg)",
                bits.negative ? '-' : '+', static_cast<unsigned>(bits.exponent), bits.significand,
                X87Value(bits));
  return text.data();
}

// A canonical encoding: the integer bit as the exponent requires; at the top
// exponent an infinity or a NaN, as the significand says.
ExtendedBits Canonical(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  if (exponent == 0) {
    significand &= ~kIntegerBit;
  } else {
    significand |= kIntegerBit;
  }
  return {negative, exponent, significand};
}

std::uint64_t Below(Random& random, std::uint64_t bound) {
  return test::UniformBelow(random, bound);
}
int In(Random& random, int low, int high) {
  return static_cast<int>(test::UniformIn(random, low, high));
}
bool Coin(Random& random) { return (random() & 1U) != 0; }
std::uint16_t Exponent(int value) {
  return static_cast<std::uint16_t>(value < 0 ? 0 : (value > kMax ? kMax : value));
}

// A significand of runs of equal bits, each of random length (TestFloat's
// favourite: long carries and borrows, sticky bits that are just set).
std::uint64_t RunSignificand(Random& random) {
  std::uint64_t significand = 0;
  bool bit = Coin(random);
  int position = 64;
  while (position > 0) {
    const int length = In(random, 1, Coin(random) ? 4 : 64);
    for (int i = 0; i < length && position > 0; ++i) {
      --position;
      if (bit) significand |= std::uint64_t{1} << static_cast<unsigned>(position);
    }
    bit = !bit;
  }
  return significand;
}

std::uint64_t AnySignificand(Random& random) {
  return Coin(random) ? RunSignificand(random) : random();
}

// Significands near a power of two: the operand is 1, just above it or just
// below 2, where carries out of the top and borrows into it happen.
std::uint64_t NearOneSignificand(Random& random) {
  const auto k = static_cast<unsigned>(In(random, 0, 63));
  switch (In(random, 0, 6)) {
    case 0:
      return kIntegerBit;
    case 1:
      return kIntegerBit + static_cast<std::uint64_t>(In(random, 1, 3));
    case 2:
      return kAllOnes - static_cast<std::uint64_t>(In(random, 0, 2));
    case 3:
      return kIntegerBit | (std::uint64_t{1} << k);
    case 4:
      return kAllOnes << k;
    case 5:
      return kIntegerBit | RunSignificand(random);
    default:
      return random();
  }
}

constexpr std::array<int, 16> kInterestingExponents = {0,
                                                       1,
                                                       2,
                                                       3,
                                                       62,
                                                       63,
                                                       64,
                                                       65,
                                                       kExtendedBias - 1,
                                                       kExtendedBias,
                                                       kExtendedBias + 1,
                                                       kExtendedBias + 63,
                                                       32765,
                                                       32766,
                                                       32766,
                                                       32767};

int InterestingExponent(Random& random) {
  if (Coin(random)) return In(random, 0, kMax);
  return kInterestingExponents[Below(random, kInterestingExponents.size())];
}

struct Operands {
  ExtendedBits a;
  ExtendedBits b;
};

Operands UniformlyRandom(Random& random, int /*index*/) {
  return {Canonical(Coin(random), Exponent(In(random, 0, kMax)), random()),
          Canonical(Coin(random), Exponent(In(random, 0, kMax)), random())};
}

// Both operands between 2^-80 and 2^80: the ordinary arithmetic of the
// iteration, where every rounding path is taken.
Operands ModerateRandom(Random& random, int /*index*/) {
  return {Canonical(Coin(random), Exponent(kExtendedBias + In(random, -80, 80)), random()),
          Canonical(Coin(random), Exponent(kExtendedBias + In(random, -80, 80)), random())};
}

Operands SignificandRuns(Random& random, int /*index*/) {
  return {Canonical(Coin(random), Exponent(InterestingExponent(random)), RunSignificand(random)),
          Canonical(Coin(random), Exponent(InterestingExponent(random)), RunSignificand(random))};
}

// Exponents at most 70 apart: the alignment shifts of addition and
// subtraction, the sticky bit just in and just out of reach.
Operands ExponentGaps(Random& random, int /*index*/) {
  const int a_exponent = Coin(random) ? In(random, 0, kMax - 1) : In(random, 0, 140);
  const int b_exponent = a_exponent + In(random, -70, 70);
  return {Canonical(Coin(random), Exponent(a_exponent), AnySignificand(random)),
          Canonical(Coin(random), Exponent(b_exponent < kMax ? b_exponent : kMax - 1),
                    AnySignificand(random))};
}

// Nearly equal magnitudes, so that a + b or a - b cancels most of the bits;
// also down into the subnormal range.
Operands Cancellation(Random& random, int /*index*/) {
  const int a_exponent = Coin(random) ? In(random, 1, kMax - 2) : In(random, 0, 80);
  const std::uint64_t a_significand = AnySignificand(random);
  std::uint64_t delta = 0;
  switch (In(random, 0, 2)) {
    case 0:
      delta = static_cast<std::uint64_t>(In(random, 0, 4));
      break;
    case 1:
      delta = std::uint64_t{1} << static_cast<unsigned>(In(random, 0, 63));
      break;
    default:
      delta = random() >> static_cast<unsigned>(In(random, 1, 63));
      break;
  }
  const std::uint64_t b_significand = Coin(random) ? a_significand + delta : a_significand - delta;
  const int b_exponent = a_exponent + In(random, -1, 1);
  return {Canonical(Coin(random), Exponent(a_exponent), a_significand),
          Canonical(Coin(random), Exponent(b_exponent), b_significand)};
}

// The low bits of a significand that are about to be shifted out: exactly
// half of their place, one unit either side of that, or anything.
std::uint64_t TieBits(Random& random, int count) {
  const std::uint64_t half = std::uint64_t{1} << static_cast<unsigned>(count - 1);
  switch (In(random, 0, 3)) {
    case 0:
      return half;
    case 1:
      return half + 1;
    case 2:
      return half - 1;
    default:
      return random();
  }
}

std::uint64_t WithLowBits(Random& random, int count) {
  const std::uint64_t mask = count == 64 ? kAllOnes : (std::uint64_t{1} << count) - 1;
  return (random() & ~mask) | (TieBits(random, count) & mask) | kIntegerBit;
}

// Products landing count bits below the normal range, whose dropped bits are
// a tie or one unit off it. With the second factor 1, 1 + 2^-63 or 1 - 2^-64,
// the exact product carries a tail beyond 64 bits that a "round to 64 bits,
// then denormalise" design rounds twice.
Operands SubnormalTiesOfProducts(Random& random, int /*index*/) {
  const int count = In(random, 1, 64);
  const int a_exponent = In(random, 1, kExtendedBias - count - 1);
  const int b_exponent = kExtendedBias + 1 - count - a_exponent;
  return {Canonical(Coin(random), Exponent(a_exponent), WithLowBits(random, count)),
          Canonical(Coin(random), Exponent(b_exponent), NearOneSignificand(random))};
}

Operands SubnormalTiesOfQuotients(Random& random, int /*index*/) {
  const int count = In(random, 1, 64);
  const int a_exponent = In(random, 1, kExtendedBias + 1 - count);
  const int b_exponent = a_exponent + kExtendedBias - 1 + count;
  return {Canonical(Coin(random), Exponent(a_exponent), WithLowBits(random, count)),
          Canonical(Coin(random), Exponent(b_exponent), NearOneSignificand(random))};
}

// Results next to the largest finite value: sums of two values near it,
// products and quotients of one near it with one near 1.
Operands OverflowThreshold(Random& random, int /*index*/) {
  const ExtendedBits a =
      Canonical(Coin(random), Exponent(kMax - In(random, 1, 3)), kAllOnes - Below(random, 4));
  const bool near_one = Coin(random);
  const int b_exponent = near_one ? kExtendedBias + In(random, -2, 2) : kMax - In(random, 1, 3);
  return {a, Canonical(Coin(random), Exponent(b_exponent), NearOneSignificand(random))};
}

// Results next to the smallest normal value, 2^-16382, from both sides.
Operands UnderflowThreshold(Random& random, int /*index*/) {
  const int a_exponent = In(random, 1, kExtendedBias);
  const int target = In(random, -2, 3);
  const bool divide = Coin(random);
  const int b_exponent =
      divide ? a_exponent + kExtendedBias - target : target + kExtendedBias - a_exponent;
  return {Canonical(Coin(random), Exponent(a_exponent), NearOneSignificand(random)),
          Canonical(Coin(random), Exponent(b_exponent), NearOneSignificand(random))};
}

// Zeros, infinities, NaNs and the ends of the ranges, every pair of them. Of
// two NaNs the x87 keeps the larger significand, and of equal ones the
// positive NaN, whichever operand it is.
constexpr std::array<ExtendedBits, 28> kSpecials = {{
    {false, 0, 0},
    {true, 0, 0},
    {false, kMax, kIntegerBit},
    {true, kMax, kIntegerBit},
    {true, kMax, 0xC000'0000'0000'0000ULL},  // the default NaN
    {false, kMax, 0xC000'0000'0000'0001ULL},
    {false, kMax, 0x8000'0000'0000'0001ULL},  // signalling
    {true, kMax, 0xFFFF'FFFF'FFFF'FFFFULL},
    {true, kMax, 0xC000'0000'0000'0005ULL},  // one payload, both signs
    {false, kMax, 0xC000'0000'0000'0005ULL},
    {true, kMax, 0x8000'0000'0000'0005ULL},  // the same, signalling
    {false, kMax, 0x8000'0000'0000'0005ULL},
    {false, 0, 1},  // smallest subnormal
    {true, 0, 1},
    {false, 0, 0x7FFF'FFFF'FFFF'FFFFULL},  // largest subnormal
    {true, 0, 0x4000'0000'0000'0000ULL},
    {false, 1, kIntegerBit},  // smallest normal
    {true, 1, 0x8000'0000'0000'0001ULL},
    {false, 32766, kAllOnes},  // largest finite
    {true, 32766, kAllOnes},
    {false, 32766, kIntegerBit},
    {false, kExtendedBias, kIntegerBit},  // 1
    {true, kExtendedBias, kIntegerBit},
    {false, kExtendedBias + 1, kIntegerBit},               // 2
    {false, kExtendedBias - 1, kIntegerBit},               // 1/2
    {false, kExtendedBias + 1, 0xC000'0000'0000'0000ULL},  // 3
    {true, kExtendedBias, kAllOnes},
    {false, kExtendedBias + 63, kIntegerBit},  // 2^63
}};

Operands SpecialPairs(Random& /*random*/, int index) {
  const auto i = static_cast<std::size_t>(index) % (kSpecials.size() * kSpecials.size());
  return {kSpecials[i / kSpecials.size()], kSpecials[i % kSpecials.size()]};
}

// Checks every operation on one pair; returns the number of mismatches and
// reports the first few.
class Differential {
 public:
  void Check(const Operands& operands) {
    const SoftExtended a = SoftExtended::FromBits(operands.a);
    const SoftExtended b = SoftExtended::FromBits(operands.b);
    const long double x = X87Value(operands.a);
    const long double y = X87Value(operands.b);
    Compare("+", operands, (a + b).Bits(), X87Bits(x + y));
    Compare("-", operands, (a - b).Bits(), X87Bits(x - y));
    Compare("*", operands, (a * b).Bits(), X87Bits(x * y));
    Compare("/", operands, (a / b).Bits(), X87Bits(x / y));
    Compare("negate", operands, (-a).Bits(), X87Bits(-x));
    Relation("==", operands, a == b, x == y);
    Relation("!=", operands, a != b, x != y);
    Relation("<", operands, a < b, x < y);
    Relation("<=", operands, a <= b, x <= y);
    Relation(">", operands, a > b, x > y);
    Relation(">=", operands, a >= b, x >= y);
  }

  [[nodiscard]] long Operations() const { return operations_; }
  [[nodiscard]] int Failures() const { return failures_; }

 private:
  void Compare(const char* operation, const Operands& operands, const ExtendedBits& soft,
               const ExtendedBits& native) {
    ++operations_;
    if (soft == native) return;
    if (++failures_ <= kReported) {
      ADD_FAILURE() << Describe(operands.a) << " " << operation << " " << Describe(operands.b)
                    << ": software " << Describe(soft) << ", x87 " << Describe(native);
    }
  }

  void Relation(const char* relation, const Operands& operands, bool soft, bool native) {
    ++operations_;
    if (soft == native) return;
    if (++failures_ <= kReported) {
      ADD_FAILURE() << Describe(operands.a) << " " << relation << " " << Describe(operands.b)
                    << ": software " << soft << ", x87 " << native;
    }
  }

  static constexpr int kReported = 10;
  long operations_ = 0;
  int failures_ = 0;
};

struct Family {
  const char* name;
  Operands (*generate)(Random&, int index);
  int pairs;
  friend void PrintTo(const Family& family, std::ostream* os) { *os << family.name; }
};

// FNV-1a of the family's name.
std::uint64_t Seed(std::string_view name) {
  std::uint64_t hash = 0xCBF2'9CE4'8422'2325ULL;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100'0000'01B3ULL;
  }
  return hash;
}

class SoftExtendedMatchesX87 : public testing::TestWithParam<Family> {};

TEST_P(SoftExtendedMatchesX87, OnEveryOperation) {
  const Family& family = GetParam();
  // Each family has its own fixed seed, so a failure reproduces.
  Random random(Seed(family.name));
  Differential differential;
  for (int i = 0; i < family.pairs; ++i) {
    const Operands operands = family.generate(random, i);
    differential.Check(operands);
    differential.Check({operands.b, operands.a});
  }
  EXPECT_EQ(differential.Failures(), 0);
  RecordProperty("operations", std::to_string(differential.Operations()));
  std::printf("%s: %ld operations compared\n", family.name, differential.Operations());
}

INSTANTIATE_TEST_SUITE_P(
    Families, SoftExtendedMatchesX87,
    testing::Values(Family{"UniformlyRandom", UniformlyRandom, 100'000},
                    Family{"ModerateRandom", ModerateRandom, 100'000},
                    Family{"SignificandRuns", SignificandRuns, 100'000},
                    Family{"ExponentGaps", ExponentGaps, 100'000},
                    Family{"Cancellation", Cancellation, 100'000},
                    Family{"SubnormalTiesOfProducts", SubnormalTiesOfProducts, 100'000},
                    Family{"SubnormalTiesOfQuotients", SubnormalTiesOfQuotients, 100'000},
                    Family{"OverflowThreshold", OverflowThreshold, 50'000},
                    Family{"UnderflowThreshold", UnderflowThreshold, 100'000},
                    Family{"SpecialPairs", SpecialPairs,
                           static_cast<int>(kSpecials.size() * kSpecials.size())}),
    [](const auto& info) { return std::string(info.param.name); });

// Integers convert exactly, as the x87's integer load does.
TEST(SoftExtended, IntegersConvertExactly) {
  constexpr std::array<std::int64_t, 9> kIntegers = {
      0, 1, -1, 2, 3, 1000, INT64_MAX, INT64_MIN, (std::int64_t{1} << 53) + 1};
  for (const std::int64_t n : kIntegers) {
    EXPECT_EQ(SoftExtended(n).Bits(), X87Bits(static_cast<long double>(n))) << n;
  }
  EXPECT_EQ(SoftExtended(kAllOnes).Bits(), X87Bits(static_cast<long double>(kAllOnes)));
  Random random(7);
  for (int i = 0; i < 10'000; ++i) {
    const auto n = static_cast<std::int64_t>(random() >> static_cast<unsigned>(In(random, 0, 63)));
    EXPECT_EQ(SoftExtended(n).Bits(), X87Bits(static_cast<long double>(n))) << n;
    EXPECT_EQ(SoftExtended(-n).Bits(), X87Bits(static_cast<long double>(-n))) << -n;
  }
}

#else

TEST(SoftExtended, DifferentialTestsNeedAnX87Unit) {
  GTEST_SKIP() << "no x87 unit to compare the software type with";
}

#endif

// Encodings the x87 refuses as operands become the default NaN; a
// pseudo-denormal is the normal value it stands for.
TEST(SoftExtended, KeepsOnlyCanonicalEncodings) {
  constexpr ExtendedBits kDefaultNan{true, kExtendedMaxExponent, 0xC000'0000'0000'0000ULL};
  EXPECT_EQ(SoftExtended::FromBits({false, 5, 0x4000'0000'0000'0000ULL}).Bits(), kDefaultNan);
  EXPECT_EQ(SoftExtended::FromBits({false, kExtendedMaxExponent, 0}).Bits(), kDefaultNan);
  EXPECT_EQ(SoftExtended::FromBits({true, 0, kIntegerBit}).Bits(),
            (ExtendedBits{true, 1, kIntegerBit}));
  EXPECT_EQ(SoftExtended::FromBits({true, 0, 5}).Bits(), (ExtendedBits{true, 0, 5}));
}

// The x87's choice between two NaN operands, written down here so that
// targets without an x87 unit check it too: the larger significand (a quiet
// NaN's above a signalling one's), and of equal significands the positive
// NaN, in either order and for every operation; the result is quiet.
TEST(SoftExtended, ChoosesBetweenTwoNansAsTheX87Does) {
  constexpr std::uint64_t kQuiet5 = 0xC000'0000'0000'0005ULL;
  constexpr std::uint64_t kSignalling5 = 0x8000'0000'0000'0005ULL;
  constexpr std::uint64_t kQuiet9 = 0xC000'0000'0000'0009ULL;
  struct NanPair {
    ExtendedBits a;
    ExtendedBits b;
    ExtendedBits result;
  };
  const auto nan = [](bool negative, std::uint64_t significand) {
    return ExtendedBits{negative, kExtendedMaxExponent, significand};
  };
  const NanPair pairs[] = {
      {nan(true, kQuiet5), nan(false, kQuiet5), nan(false, kQuiet5)},
      {nan(false, kQuiet5), nan(true, kQuiet5), nan(false, kQuiet5)},
      {nan(true, kQuiet5), nan(true, kQuiet5), nan(true, kQuiet5)},
      {nan(true, kSignalling5), nan(false, kSignalling5), nan(false, kQuiet5)},
      {nan(false, kSignalling5), nan(true, kQuiet5), nan(true, kQuiet5)},
      {nan(true, kQuiet9), nan(false, kQuiet5), nan(true, kQuiet9)},
      {nan(false, kQuiet5), nan(true, kQuiet9), nan(true, kQuiet9)},
  };
  for (const NanPair& pair : pairs) {
    const SoftExtended a = SoftExtended::FromBits(pair.a);
    const SoftExtended b = SoftExtended::FromBits(pair.b);
    for (const SoftExtended result : {a + b, a - b, a * b, a / b}) {
      EXPECT_EQ(result.Bits(), pair.result) << pair.a.negative << std::hex << pair.a.significand
                                            << " and " << pair.b.negative << pair.b.significand;
    }
  }
}

}  // namespace
}  // namespace newton::numerics
