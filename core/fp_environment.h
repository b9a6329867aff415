#pragma once

#include "numerics/fp_environment.h"

namespace newton {

// The program's start-up call, made by each shell before it reads a field:
// the iteration's arithmetic is the native extended type's where there is
// one, whose rounding the floating-point unit's state decides.
using numerics::InitFloatingPointEnvironment;

}  // namespace newton
