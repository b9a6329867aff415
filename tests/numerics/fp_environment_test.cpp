#include "numerics/fp_environment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "tests/numerics/x87_control_word.h"

namespace newton::numerics {
namespace {

#if defined(__i386__) || defined(__x86_64__)

// Some environments start the x87 unit at 53-bit precision, which would round
// every extended operation to double; start-up must undo that.
TEST(FloatingPointEnvironment, RestoresFullPrecisionAndRoundToNearest) {
  constexpr std::uint16_t kPrecision53 = 0x0200;
  test::LoadControlWord(
      static_cast<std::uint16_t>((test::ControlWord() & ~0x0300U) | kPrecision53));
  std::fesetround(FE_UPWARD);

  InitFloatingPointEnvironment();

  EXPECT_EQ(test::ControlWord() & 0x0300U, 0x0300U);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-63L;
  EXPECT_EQ((one + tiny) - one, 0x1p-63L);
}

#else

// Without an x87 unit only the rounding mode is state; the extended
// arithmetic is the software type's, which reads no state.
TEST(FloatingPointEnvironment, RestoresRoundToNearest) {
  std::fesetround(FE_UPWARD);
  InitFloatingPointEnvironment();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

#endif

}  // namespace
}  // namespace newton::numerics
