#pragma once

namespace newton::numerics {

// Puts the floating-point unit in the state the native Extended's operators
// rely on (numerics/extended.h): round to nearest (ties to even) and the x87
// precision control at the full 64-bit significand (some environments start
// with 53 bits, which would silently round every extended operation to
// double precision). All exceptions stay masked: callers detect overflow,
// division by zero and invalid operations by tests on operands and results,
// and underflow proceeds gradually. Call once at start-up, before any
// arithmetic, on the thread that computes. Only the native type's operators
// need it: the software type, the conversions and sine and cosine read no
// floating-point state at all.
void InitFloatingPointEnvironment();

}  // namespace newton::numerics
