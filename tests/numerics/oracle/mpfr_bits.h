#pragma once

// Extended values to and from MPFR through their fields (sign, exponent,
// significand), never through long double, whose format differs between
// targets. Header-only, for the oracle tests and the fuzz targets.

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <stdexcept>

#include "numerics/extended.h"

namespace newton::numerics::oracle {

// Exactly; the target needs 64 bits of precision and MPFR's default exponent
// range (the extended range is far inside it). Finite values only.
inline void SetFromBits(mpfr_ptr target, const ExtendedBits& bits) {
  static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t),
                "a significand fits an unsigned long");
  const int exponent = (bits.exponent == 0 ? 1 : bits.exponent) - kExtendedBias - 63;
  if (mpfr_set_ui_2exp(target, static_cast<unsigned long>(bits.significand), exponent, MPFR_RNDN) !=
      0) {
    throw std::logic_error("an extended value did not fit the MPFR number");
  }
  if (bits.negative) mpfr_neg(target, target, MPFR_RNDN);
}

// A finite MPFR number of at most 64 significant bits that the extended
// format holds exactly (normal, or subnormal with its bits on the subnormal
// grid, or zero), as the extended fields.
inline ExtendedBits ExactBits(mpfr_srcptr value) {
  ExtendedBits bits;
  bits.negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return bits;
  // value = 0.1... * 2^exponent = significand * 2^(exponent - 64)
  const mpfr_exp_t exponent = mpfr_get_exp(value);
  mpfr_t scaled;
  mpfr_init2(scaled, mpfr_get_prec(value));
  mpfr_abs(scaled, value, MPFR_RNDN);
  mpfr_mul_2si(scaled, scaled, 64 - exponent, MPFR_RNDN);
  const bool integral = mpfr_integer_p(scaled) != 0;
  std::uint64_t significand = mpfr_get_ui(scaled, MPFR_RNDN);
  mpfr_clear(scaled);
  long biased = static_cast<long>(exponent) - 1 + kExtendedBias;
  if (!integral || biased >= kExtendedMaxExponent) {
    throw std::logic_error("an MPFR number the extended format does not hold");
  }
  if (biased <= 0) {
    const long shift = 1 - biased;
    if (shift >= 64 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0) {
      throw std::logic_error("an MPFR number below the extended subnormal grid");
    }
    significand >>= shift;
    biased = 0;
  }
  bits.exponent = static_cast<std::uint16_t>(biased);
  bits.significand = significand;
  return bits;
}

}  // namespace newton::numerics::oracle
