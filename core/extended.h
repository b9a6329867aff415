#pragma once

#include <limits>

namespace newton {

// The program's one real type: the x87 80-bit extended format. Every value
// the iteration reads, computes or writes has this type; nothing is ever
// narrowed to double.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "newton needs long double to be the 80-bit extended format "
              "with a 64-bit significand (GCC or Clang on x86 or x86-64)");

}  // namespace newton
