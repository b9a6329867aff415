#include "core/fp_environment.h"

#include <cfenv>
#include <cstdint>

namespace newton {

namespace {

// x87 control word: bits 8-9 are the precision control, 0b11 is 64 bits;
// bits 0-5 are the exception masks.
constexpr std::uint16_t kPrecisionControlMask = 0x0300;
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kAllExceptionsMasked = 0x003F;

}  // namespace

void InitFloatingPointEnvironment() {
  std::fesetenv(FE_DFL_ENV);
  std::fesetround(FE_TONEAREST);
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<std::uint16_t>((control & ~kPrecisionControlMask) | kPrecision64 |
                                       kAllExceptionsMasked);
  asm volatile("fldcw %0" : : "m"(control));
}

}  // namespace newton
