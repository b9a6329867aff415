#pragma once

namespace newton {

// Puts the floating-point unit in the state the iteration relies on: round to
// nearest (ties to even) and the x87 precision control at the full 64-bit
// significand (some environments start with 53 bits, which would silently
// round every extended operation to double precision). All exceptions stay
// masked: overflow, division by zero and invalid operations are detected by
// tests on operands and results, and underflow proceeds gradually.
// Call once at start-up, before any conversion or arithmetic.
void InitFloatingPointEnvironment();

}  // namespace newton
