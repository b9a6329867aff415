#include "numerics/sine_cosine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// The arguments that need no computation and a few known values (correctly
// rounded, from a 300-bit evaluation). Correct rounding on many arguments is
// the MPFR oracle's (tests/core/oracle); the independence of the
// floating-point environment is environment_test's.
namespace newton::numerics::trig {
namespace {

constexpr ExtendedBits kOne{false, 0x3FFF, kIntegerBit};
constexpr ExtendedBits kPlusZero{};

struct Row {
  const char* name;
  ExtendedBits x;
  ExtendedBits sine;
  ExtendedBits cosine;
};

// NaN: every NaN has the largest exponent and a significand with more than
// the integer bit.
bool IsNanBits(const ExtendedBits& bits) {
  return bits.exponent == kExtendedMaxExponent && (bits.significand << 1U) != 0;
}
constexpr ExtendedBits kAnyNan{false, kExtendedMaxExponent, ~std::uint64_t{0}};

const Row kRows[] = {
    {"PlusZero", {}, {}, kOne},
    {"MinusZero", {true, 0, 0}, {true, 0, 0}, kOne},
    {"SmallestSubnormal", {false, 0, 1}, {false, 0, 1}, kOne},
    {"MinusLargestSubnormal", {true, 0, kIntegerBit - 1}, {true, 0, kIntegerBit - 1}, kOne},
    {"JustBelowTwoToMinus32",
     {false, 0x3FDE, ~std::uint64_t{0}},
     {false, 0x3FDE, ~std::uint64_t{0}},
     kOne},
    {"One",
     {false, 0x3FFF, kIntegerBit},
     {false, 0x3FFE, 0xD76AA47848677021},
     {false, 0x3FFE, 0x8A51407DA8345C92}},
    {"Two",
     {false, 0x4000, kIntegerBit},
     {false, 0x3FFE, 0xE8C7B7568DA22EFD},
     {true, 0x3FFD, 0xD51132BA9B902522}},
    {"MinusThree",
     {true, 0x4000, 0xC000'0000'0000'0000},
     {true, 0x3FFC, 0x9081C36DB6AADA79},
     {true, 0x3FFE, 0xFD7025F42F2E9308}},
    {"Million",
     {false, 0x4012, 0xF424'0000'0000'0000},
     {true, 0x3FFD, 0xB332592B46C33A4D},
     {false, 0x3FFE, 0xEFCEFCC836996357}},
    {"TwoTo63", {false, 0x403E, kIntegerBit}, kPlusZero, kPlusZero},
    {"MinusTwoTo63", {true, 0x403E, kIntegerBit}, kPlusZero, kPlusZero},
    {"Largest", {false, 0x7FFE, ~std::uint64_t{0}}, kPlusZero, kPlusZero},
    {"Infinity", {false, 0x7FFF, kIntegerBit}, kAnyNan, kAnyNan},
    {"MinusInfinity", {true, 0x7FFF, kIntegerBit}, kAnyNan, kAnyNan},
    {"QuietNan", {false, 0x7FFF, 0xC000'0000'0000'0000}, kAnyNan, kAnyNan},
    {"Unnormal", {false, 0x3FFF, 0x4000'0000'0000'0000}, kAnyNan, kAnyNan},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class SineCosineRows : public testing::TestWithParam<Row> {};

void ExpectBits(const ExtendedBits& got, const ExtendedBits& expected, const char* what) {
  if (expected == kAnyNan) {
    EXPECT_TRUE(IsNanBits(got)) << what;
  } else {
    EXPECT_EQ(got, expected) << what << ": " << got.negative << " " << got.exponent << " "
                             << std::hex << got.significand;
  }
}

TEST_P(SineCosineRows, GiveTheirResultOnEveryPath) {
  const Row& row = GetParam();
  ExpectBits(SineCosine(Function::kSine, row.x), row.sine, "sine");
  ExpectBits(SineCosine(Function::kCosine, row.x), row.cosine, "cosine");
  ExpectBits(SineCosineAccurate(Function::kSine, row.x), row.sine, "accurate sine");
  ExpectBits(SineCosineAccurate(Function::kCosine, row.x), row.cosine, "accurate cosine");
  ExpectBits(ToBits(Sine(FromBits(row.x))), row.sine, "Sine");
  ExpectBits(ToBits(Cosine(FromBits(row.x))), row.cosine, "Cosine");
}

INSTANTIATE_TEST_SUITE_P(Arguments, SineCosineRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

// cos 2^-32 = 1 - 2^-65 + 2^-130/24 lies just above a midpoint: the fast path
// cannot decide it and the accurate path rounds it to 1.
TEST(SineCosine, HardCaseGoesToTheAccuratePath) {
  const ExtendedBits x{false, 0x3FDF, kIntegerBit};
  EXPECT_FALSE(SineCosineFast(Function::kCosine, x).has_value());
  EXPECT_EQ(SineCosine(Function::kCosine, x), kOne);
  int levels = 0;
  EXPECT_EQ(SineCosineAccurate(Function::kCosine, x, &levels), kOne);
  EXPECT_EQ(levels, 1);
}

}  // namespace
}  // namespace newton::numerics::trig
