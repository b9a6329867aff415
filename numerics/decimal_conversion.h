#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "numerics/extended.h"

namespace newton::numerics {

// Exact conversions between decimal digits and the fields of an extended
// value, on integer arithmetic alone: no floating-point operation, so the
// results do not depend on the rounding mode, the x87 precision control or
// the C library.

// The extended value nearest to
//   (-1)^negative * integer_digits.fraction_digits * 10^exponent
// (the digits are ASCII '0' to '9', either part may be empty), ties to
// even, subnormal results rounded once to their own precision; a value that
// rounds to zero gives a zero of the given sign, as do no digits or only
// zeros. Empty when that value rounds beyond the largest extended, that is
// to infinity (a value exactly halfway between the largest and 2^16384
// does). Every int exponent and any number of digits is taken. The digits
// are not checked: the caller's grammar has read them. Time linear in the
// number of digits (only the first 11,516 significant ones are ever
// multiplied; beyond them, only whether one is not '0'); memory bounded
// independently of their number.
std::optional<ExtendedBits> DecimalToExtended(std::string_view integer_digits,
                                              std::string_view fraction_digits, int exponent,
                                              bool negative);

// The first sixteen significant digits of a non-zero finite value's
// magnitude (normal or subnormal), truncated from the exact binary value:
// |value| = (digits + f) * 10^exponent with 10^15 <= digits < 10^16 and
// 0 <= f < 1. Rounding half up to 15 digits needs nothing more. A zero, an
// infinity or a NaN is the caller's to refuse.
struct LeadingDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};
LeadingDigits SixteenDigits(const ExtendedBits& bits);

}  // namespace newton::numerics
