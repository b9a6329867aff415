// Holds Sine and Cosine to MPFR's correctly rounded sin and cos on arbitrary
// extended bit patterns: the whole path, the fast path when it decides and
// the accurate path alone all give MPFR's bits below 2^63, +0 at and beyond
// it, NaN for a non-finite or unnormal argument. Input: one byte choosing
// how the rest is read, then up to ten bytes: the significand (eight bytes,
// least significant first) and the sign and exponent (two bytes). An odd
// first byte folds the exponent into 2^-40 .. 2^64, where the computation is.

#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "numerics/sine_cosine.h"
#include "tests/numerics/oracle/mpfr_bits.h"

namespace newton::fuzz {
namespace {

using namespace numerics;  // the extended type

using trig::Function;

std::string Show(const ExtendedBits& x) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%04x:%016llx", x.negative ? "-" : "+",
                static_cast<unsigned>(x.exponent), static_cast<unsigned long long>(x.significand));
  return text;
}

bool IsNanBits(const ExtendedBits& bits) {
  return bits.exponent == kExtendedMaxExponent && (bits.significand << 1U) != 0;
}

// What the result must be: NaN (as nothing), +0, or MPFR's rounding.
bool Expected(Function function, const ExtendedBits& x, ExtendedBits& expected) {
  const bool unnormal = x.exponent != 0 && (x.significand & kIntegerBit) == 0;
  if (x.exponent == kExtendedMaxExponent || unnormal) return false;
  if (x.exponent >= kExtendedBias + 63) {
    expected = {};
    return true;
  }
  mpfr_t argument;
  mpfr_t result;
  mpfr_init2(argument, 64);
  mpfr_init2(result, 64);
  oracle::SetFromBits(argument, x);
  if (function == Function::kSine) {
    mpfr_sin(result, argument, MPFR_RNDN);
  } else {
    mpfr_cos(result, argument, MPFR_RNDN);
  }
  expected = oracle::ExactBits(result);
  mpfr_clear(argument);
  mpfr_clear(result);
  return true;
}

void CheckOne(Function function, const ExtendedBits& x) {
  const std::string what = std::string(function == Function::kSine ? "sin " : "cos ") + Show(x);
  ExtendedBits expected;
  const bool finite = Expected(function, x, expected);
  const ExtendedBits whole = trig::SineCosine(function, x);
  const ExtendedBits accurate = trig::SineCosineAccurate(function, x);
  const auto fast = trig::SineCosineFast(function, x);
  const Extended value = FromBits(x);
  const ExtendedBits public_result =
      ToBits(function == Function::kSine ? Sine(value) : Cosine(value));
  if (!finite) {
    Check(IsNanBits(whole) && IsNanBits(accurate) && IsNanBits(public_result),
          "a non-finite argument gave a number", what);
    return;
  }
  Check(whole == expected,
        "the result is not MPFR's, which is " + Show(expected) + ", got " + Show(whole), what);
  Check(accurate == expected, "the accurate path's result is not MPFR's: " + Show(accurate), what);
  Check(!fast || *fast == expected, "the fast path's result is not MPFR's", what);
  Check(public_result == expected, "Sine/Cosine differ from the internal result", what);
}

}  // namespace
}  // namespace newton::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool folded = (data[0] & 1U) != 0;
  std::uint8_t bytes[10] = {};
  for (std::size_t i = 1; i < size && i <= 10; ++i) bytes[i - 1] = data[i];
  newton::numerics::ExtendedBits x;
  for (int i = 7; i >= 0; --i) x.significand = (x.significand << 8U) | bytes[i];
  const auto top = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8U));
  x.negative = (top & 0x8000U) != 0;
  x.exponent = static_cast<std::uint16_t>(top & 0x7FFFU);
  if (folded) {
    x.exponent =
        static_cast<std::uint16_t>(newton::numerics::kExtendedBias - 40 + x.exponent % 105);
    x.significand |= newton::numerics::kIntegerBit;
  }
  newton::fuzz::CheckOne(newton::numerics::trig::Function::kSine, x);
  newton::fuzz::CheckOne(newton::numerics::trig::Function::kCosine, x);
  return 0;
}
