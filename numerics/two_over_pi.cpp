#include "numerics/two_over_pi.h"

#include <memory>
#include <mutex>
#include <vector>

namespace newton::numerics::trig {

namespace {

// 2^bits * atan(1/q) by its series sum (-1)^k / ((2k+1) q^(2k+1)), each term
// truncated: the power has error below 1.05 units and each term below 2, so
// the sum of its n terms is within 2n units (n < bits/4 + 2 for q >= 5).
Natural ScaledArcTanInverse(std::uint32_t q, int bits) {
  Natural power = Natural::PowerOfTwo(bits);
  power.DivideSmall(q);
  Natural positive;
  Natural negative;
  const std::uint32_t q_squared = q * q;
  Natural term;
  for (std::uint32_t k = 0; !power.IsZero(); ++k) {
    term = power;
    term.DivideSmall(2 * k + 1);
    (k % 2 == 0 ? positive : negative) += term;
    power.DivideSmall(q_squared);
  }
  return positive - negative;
}

}  // namespace

ReductionConstants ComputeReductionConstants(int bits) {
  // pi = 16 atan(1/5) - 4 atan(1/239) with 64 guard bits: its error, below
  // 16 * 2 (bits/4 + 2) + 4 * 2 (bits/4 + 2) units of 2^-(bits + 64), is far
  // below one unit of 2^-bits for any precision a process can hold.
  const int guarded = bits + 64;
  const Natural pi = Natural(16) * ScaledArcTanInverse(5, guarded) -
                     Natural(4) * ScaledArcTanInverse(239, guarded);
  ReductionConstants constants;
  constants.bits = bits;
  // 2^bits * 2/pi = 2^(2 bits + 65) / (2^(bits + 64) pi): the relative error
  // of the divisor moves the quotient by far less than a unit, and the floor
  // by less than one more.
  constants.two_over_pi = Natural::PowerOfTwo(2 * bits + 65) / pi;
  // 2^bits * pi/2 = (2^(bits + 64) pi) / 2^65, truncated.
  constants.half_pi = pi >> 65;
  return constants;
}

const ReductionConstants& RememberedReductionConstants(int bits) {
  // Kept in order of precision; a precision once computed serves every
  // lower request. Never freed: a process asks for a few at most.
  static std::mutex mutex;
  static std::vector<std::unique_ptr<ReductionConstants>> remembered;
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& constants : remembered) {
    if (constants->bits >= bits) return *constants;
  }
  remembered.push_back(std::make_unique<ReductionConstants>(ComputeReductionConstants(bits)));
  return *remembered.back();
}

}  // namespace newton::numerics::trig
