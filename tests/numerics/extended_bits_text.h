#pragma once

#include <cstdio>
#include <string>

#include "numerics/extended_bits.h"

namespace newton::numerics {

// An extended value's fields as the tests show them in a failure: the sign,
// the biased exponent and the significand in hexadecimal,
// "+3fff:8000000000000000" for 1.
inline std::string ShowBits(const ExtendedBits& x) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%04x:%016llx", x.negative ? "-" : "+",
                static_cast<unsigned>(x.exponent), static_cast<unsigned long long>(x.significand));
  return text;
}

}  // namespace newton::numerics
