/*
 * Tests the arbitrary-precision natural type with seeded random property checks: division must
 * satisfy q b + r = a with r < b and agree with the 128-bit division, shifts and low bits must
 * recombine into the value, a small multiply-add must be undone by small division, and powers of
 * five and two must be exact. Random values are built limb by limb, about half from special limbs.
 */
#include "numerics/natural.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace newton::numerics {
namespace {

// Limbs that make the division's estimates go wrong more often than random
// ones: all ones, a lone top bit, zeros and ones.
constexpr std::array<std::uint64_t, 6> kSpecialLimbs = {
    0, 1, ~0ULL, 0x8000'0000'0000'0000ULL, 0x7FFF'FFFF'FFFF'FFFFULL, 0xFFFF'FFFF'0000'0000ULL};

// Draws 1 to max_limbs limbs, each shifted in from below, so the first limb ends up most
// significant; zero limbs at the front shorten the value, e.g. limbs 0 then 1 give 1.
Natural RandomNatural(std::mt19937_64& random, int max_limbs) {
  const int limbs = static_cast<int>(random() % static_cast<unsigned>(max_limbs)) + 1;
  Natural value;
  for (int i = 0; i < limbs; ++i) {
    const std::uint64_t limb =
        random() % 2 == 0 ? kSpecialLimbs.at(random() % kSpecialLimbs.size()) : random();
    value <<= 64;
    value += Natural(limb);
  }
  return value;
}

// The quotient and remainder are the only pair with q b + r = a and r < b;
// the quotient below 2^128 is the same by either division.
TEST(Natural, DivisionLeavesTheRemainderBelowTheDivisor) {
  // The fixed seed makes any failing case reproducible by its index.
  std::mt19937_64 random(16);
  int checked = 0;
  int wide_checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const Natural a = RandomNatural(random, 9);
    const Natural b = RandomNatural(random, 5);
    // b is zero when every drawn limb is zero; those cases are skipped, so checked is compared
    // with 15000 rather than 20000.
    if (b.IsZero()) continue;
    Natural remainder;
    const Natural quotient = Natural::Divide(a, b, remainder);
    ASSERT_LT(remainder, b) << "case " << i;
    ASSERT_EQ(quotient * b + remainder, a) << "case " << i;
    ++checked;
    // DivideToWide is compared only where the quotient fits 128 bits, and its inexact flag must
    // match a nonzero remainder.
    if (quotient.BitLength() <= 128) {
      bool inexact = false;
      const U128 wide = Natural::DivideToWide(a, b, inexact);
      ASSERT_EQ(Natural(wide), quotient) << "case " << i;
      ASSERT_EQ(inexact, !remainder.IsZero()) << "case " << i;
      ++wide_checked;
    }
  }
  EXPECT_GT(checked, 15000);
  EXPECT_GT(wide_checked, 5000);
}

TEST(Natural, ShiftsAndLowBitsSplitAValue) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 2000; ++i) {
    const Natural a = RandomNatural(random, 6);
    // Up to 399 bits exceeds the 384 bits of six limbs, so shifts that empty the value are covered
    // too.
    const int bits = static_cast<int>(random() % 400);
    ASSERT_EQ((a << bits) >> bits, a);
    ASSERT_EQ(((a >> bits) << bits) + a.LowBits(bits), a);
    Natural shifted;
    shifted.AssignShiftedRight(a, bits);
    ASSERT_EQ(shifted, a >> bits);
    ASSERT_EQ(a.BitLength() == 0, a.IsZero());
    if (!a.IsZero()) {
      ASSERT_TRUE(a.Bit(a.BitLength() - 1));
      ASSERT_FALSE(a.Bit(a.BitLength()));
    }
    // The top 128 bits and whether anything below them was set.
    const int drop = std::max(a.BitLength() - 128, 0);
    bool inexact = false;
    // drop keeps the top 128 bits: a 200-bit value drops 72, and a value of 128 bits or fewer
    // drops nothing.
    const U128 top = a.ShiftRightToWide(drop, inexact);
    ASSERT_EQ(Natural(top), a >> drop);
    ASSERT_EQ(inexact, !a.LowBits(drop).IsZero());
  }
}

TEST(Natural, SmallOperationsUndoEachOther) {
  std::mt19937_64 random(18);
  for (int i = 0; i < 2000; ++i) {
    const Natural a = RandomNatural(random, 6);
    // OR with 1 makes factor odd and nonzero; the random shift spreads its size over 1 to 64 bits,
    // and addend < factor is what DivideSmall returns.
    const std::uint64_t factor = (random() >> (random() % 64)) | 1U;
    const std::uint64_t addend = random() % factor;
    Natural b = a;
    b.MultiplyAdd(factor, addend);
    ASSERT_EQ(b, a * Natural(factor) + Natural(addend));
    ASSERT_EQ(b.DivideSmall(factor), addend);
    ASSERT_EQ(b, a);
    ASSERT_EQ((a + Natural(factor)) - Natural(factor), a);
  }
}

TEST(Natural, PowersAreExact) {
  // 5^55 = 277555756156289135105907917022705078125 = 0xD0CF4B50CFE20765FFF4B4E3F741CF6D.
  EXPECT_EQ(Natural::PowerOfFive(55),
            Natural(U128{0xD0CF'4B50'CFE2'0765ULL, 0xFFF4'B4E3'F741'CF6DULL}));
  Natural power(1);
  for (int i = 0; i < 100; ++i) power.MultiplyAdd(5, 0);
  EXPECT_EQ(Natural::PowerOfFive(100), power);
  EXPECT_EQ(Natural::PowerOfTwo(130), Natural(1) << 130);
  // The top set bit of 2^130 is bit 130, so the length is 131.
  EXPECT_EQ(Natural::PowerOfTwo(130).BitLength(), 131);
}

}  // namespace
}  // namespace newton::numerics
