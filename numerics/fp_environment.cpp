#include "numerics/fp_environment.h"

#include <cfenv>
#include <cstdint>

namespace newton::numerics {

namespace {

// Only x86 has an x87 unit, whose precision control the native extended type
// depends on (with the software type it still serves the tests that compare
// the two). Elsewhere the software type's results depend on no state at all.
#if defined(__i386__) || defined(__x86_64__)

// x87 control word: bits 8-9 are the precision control, 0b11 is 64 bits;
// bits 0-5 are the exception masks.
constexpr std::uint16_t kPrecisionControlMask = 0x0300;
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kAllExceptionsMasked = 0x003F;

void SetX87FullPrecision() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<std::uint16_t>((control & ~kPrecisionControlMask) | kPrecision64 |
                                       kAllExceptionsMasked);
  asm volatile("fldcw %0" : : "m"(control));
}

#else

void SetX87FullPrecision() {}

#endif

}  // namespace

void InitFloatingPointEnvironment() {
  std::fesetenv(FE_DFL_ENV);
  std::fesetround(FE_TONEAREST);
  SetX87FullPrecision();
}

}  // namespace newton::numerics
