/*
 * Bridges the x87 extended format and MPFR for the tests. SetExact and GetExact convert exactly
 * through the value's sign, biased exponent and significand fields. Multiply, Subtract, Divide and
 * DecimalToExtended compute at 64 bits under an ExtendedRange and then subnormalize in Finish, so
 * the range must still be set when Finish runs, because mpfr_subnormalize reads the current emin.
 * ExactDecimal, TruncatedDigits, UlpError and Describe turn MPFR or extended values into digits,
 * error sizes or messages. FromBits and RandomExtended build test inputs from fields.
 */
#include "tests/numerics/oracle/mpfr_oracle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace newton::numerics::oracle {

namespace {

// A GMP integer that frees itself.
class Integer {
 public:
  Integer() { mpz_init(value_); }
  ~Integer() { mpz_clear(value_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

// Rounds a result computed at 64 bits in the extended range, whose ternary
// value is given, to the subnormal precision where it is that small.
Extended Finish(Real& result, int ternary) {
  // The ternary of the 64-bit rounding lets MPFR round again to fewer bits without double
  // rounding. With emin -16444 a result of exponent e below -16381 keeps e + 16445 bits; for
  // example, e = -16390 keeps 55.
  mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
  return GetExact(result.get());
}

}  // namespace

// The previous range is saved so that the destructor restores it.
ExtendedRange::ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
  if (mpfr_set_emin(kEmin) != 0 || mpfr_set_emax(kEmax) != 0) {
    throw std::runtime_error("MPFR refuses the extended exponent range");
  }
}

ExtendedRange::~ExtendedRange() {
  mpfr_set_emin(emin_);
  mpfr_set_emax(emax_);
}

// Through the value's fields, never through long double arithmetic or the C
// library, so that the oracle means the same for every representation of
// Extended.
void SetExact(mpfr_ptr target, Extended value) {
  const ExtendedBits bits = ToBits(value);
  // At the largest exponent only the bits below the integer bit matter: none set gives infinity
  // whatever the integer bit is, any set gives NaN.
  if (bits.exponent == kExtendedMaxExponent) {
    if ((bits.significand << 1U) != 0) {
      mpfr_set_nan(target);
    } else {
      mpfr_set_inf(target, bits.negative ? -1 : 1);
    }
    return;
  }
  // A zero significand gives a signed zero whatever the exponent.
  if (bits.significand == 0) {
    mpfr_set_zero(target, bits.negative ? -1 : 1);
    return;
  }
  Integer significand;
  mpz_import(significand.get(), 1, -1, sizeof bits.significand, 0, 0, &bits.significand);
  // value = significand * 2^(exponent - 16446), subnormals as exponent 1.
  const long binary = (bits.exponent == 0 ? 1L : static_cast<long>(bits.exponent)) - 16446;
  // A non-zero ternary means MPFR had to round, which happens when the target has fewer than 64
  // bits or the current range is too narrow.
  if (mpfr_set_z_2exp(target, significand.get(), binary, MPFR_RNDN) != 0) {
    throw std::logic_error("an extended value did not fit the MPFR number");
  }
  if (bits.negative) mpfr_neg(target, target, MPFR_RNDN);
}

Extended GetExact(mpfr_srcptr value) {
  ExtendedBits bits;
  // The sign is read first so that NaN, infinity and zero keep it.
  bits.negative = mpfr_signbit(value) != 0;
  if (mpfr_nan_p(value)) {
    bits.exponent = kExtendedMaxExponent;
    // The integer bit plus the top fraction bit give a quiet NaN.
    bits.significand = kIntegerBit | (kIntegerBit >> 1U);
    return FromBits(bits);
  }
  if (mpfr_inf_p(value)) {
    bits.exponent = kExtendedMaxExponent;
    bits.significand = kIntegerBit;
    return FromBits(bits);
  }
  if (mpfr_zero_p(value)) return FromBits(bits);
  Integer significand;
  // |value| = significand * 2^binary; the top bit is 2^top.
  long binary = mpfr_get_z_2exp(significand.get(), value);
  mpz_abs(significand.get(), significand.get());
  // For 1.0 held as significand 2^63 and binary -63, the bit size is 64, so top = -63 + 64 - 1 =
  // 0.
  const long top = binary + static_cast<long>(mpz_sizeinbase(significand.get(), 2)) - 1;
  // The last place: 2^(top - 63) for normal values, 2^-16445 below them.
  const long last_place = std::max(top - 63, -16445L);
  // The significand is shifted so that its lowest bit weighs 2^last_place. Bits dropped on a right
  // shift must be zero, or the value has no extended form.
  if (binary < last_place) {
    const auto drop = static_cast<mp_bitcnt_t>(last_place - binary);
    if (mpz_divisible_2exp_p(significand.get(), drop) == 0 || top > 16383) {
      throw std::logic_error("an MPFR number is not exactly an extended value");
    }
    mpz_tdiv_q_2exp(significand.get(), significand.get(), drop);
  } else {
    // Widening places the integer bit at bit 63 for normal values. For example, 1.0 at precision 2
    // is significand 2 with binary -1: top 0, last_place -63, shift 62, giving 2^63.
    mpz_mul_2exp(significand.get(), significand.get(),
                 static_cast<mp_bitcnt_t>(binary - last_place));
  }
  if (top > 16383) throw std::logic_error("an MPFR number is beyond the extended range");
  std::size_t words = 0;
  // top - last_place is at most 63, so the result fits the one 64-bit word.
  mpz_export(&bits.significand, &words, -1, sizeof bits.significand, 0, 0, significand.get());
  // Below -16382 the value is subnormal: exponent field 0, and the integer bit stays clear because
  // last_place is fixed at -16445.
  bits.exponent = top < -16382 ? 0 : static_cast<std::uint16_t>(top + 16383);
  return FromBits(bits);
}

namespace {

// One operation of two extended operands, rounded once to the extended format.
using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended Apply(BinaryOperation operation, Extended a, Extended b) {
  const ExtendedRange range;
  Real x;
  Real y;
  Real result;
  SetExact(x.get(), a);
  SetExact(y.get(), b);
  return Finish(result, operation(result.get(), x.get(), y.get(), MPFR_RNDN));
}

}  // namespace

Extended Multiply(Extended a, Extended b) { return Apply(mpfr_mul, a, b); }

Extended Subtract(Extended a, Extended b) { return Apply(mpfr_sub, a, b); }

Extended Divide(Extended a, Extended b) { return Apply(mpfr_div, a, b); }

Extended DecimalToExtended(const std::string& mpfr_text) {
  const ExtendedRange range;
  Real result;
  char* end = nullptr;
  // The text is read in base 10, and end must reach the text's end.
  const int ternary = mpfr_strtofr(result.get(), mpfr_text.c_str(), &end, 10, MPFR_RNDN);
  if (end != mpfr_text.c_str() + mpfr_text.size()) {
    throw std::logic_error("MPFR did not read the whole text " + mpfr_text.substr(0, 80));
  }
  return Finish(result, ternary);
}

Decimal ExactDecimal(mpfr_srcptr value) {
  if (mpfr_zero_p(value)) return {"0", 0};
  if (!mpfr_number_p(value)) throw std::logic_error("no decimal for a non-finite value");
  Integer significand;
  // |value| = significand * 2^binary, so for binary < 0 it is
  // significand * 5^-binary * 10^binary.
  const mpfr_exp_t binary = mpfr_get_z_2exp(significand.get(), value);
  mpz_abs(significand.get(), significand.get());
  long exponent = 0;
  if (binary >= 0) {
    mpz_mul_2exp(significand.get(), significand.get(), static_cast<mp_bitcnt_t>(binary));
  } else {
    Integer power;
    // 2^-n = 5^n * 10^-n. For example, 0.375 = 3 * 2^-3 becomes 3 * 125 = 375 with exponent -3.
    mpz_ui_pow_ui(power.get(), 5, static_cast<unsigned long>(-binary));
    mpz_mul(significand.get(), significand.get(), power.get());
    exponent = static_cast<long>(binary);
  }
  // mpz_sizeinbase may overstate by one, so the string is cut back at the terminator.
  std::string digits(mpz_sizeinbase(significand.get(), 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, significand.get());
  digits.resize(std::strlen(digits.c_str()));
  // Trailing zeros move into the exponent, and at least one digit is kept: 1000 gives "1" with
  // exponent 3.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return {digits, exponent};
}

std::string TruncatedDigits(Extended value, int count, long* exponent) {
  Real x;
  SetExact(x.get(), Abs(value));
  mpfr_exp_t decimal_exponent = 0;
  char* printed = mpfr_get_str(nullptr, &decimal_exponent, 10, static_cast<std::size_t>(count),
                               x.get(), MPFR_RNDZ);
  if (printed == nullptr) throw std::logic_error("mpfr_get_str failed");
  std::string digits(printed);
  mpfr_free_str(printed);
  *exponent = static_cast<long>(decimal_exponent);
  return digits;
}

double UlpError(Extended got, mpfr_srcptr exact) {
  // An exact zero gives no ulp scale, so any non-zero got counts as an infinite error.
  if (mpfr_zero_p(exact)) return IsZero(got) ? 0.0 : INFINITY;
  constexpr mpfr_exp_t kSmallestSpacing = -16445;  // 2^-16445, the subnormal step
  // mpfr_get_exp uses 0.5 <= m < 1, so the last place is 2^(e - 64). For exact = 1, e is 1 and the
  // spacing is -63.
  mpfr_exp_t spacing = mpfr_get_exp(exact) - kPrecision;
  if (spacing < kSmallestSpacing) spacing = kSmallestSpacing;
  Real difference(mpfr_get_prec(exact) + 128);
  Real got_value;
  SetExact(got_value.get(), got);
  mpfr_sub(difference.get(), got_value.get(), exact, MPFR_RNDN);
  // Scaling by 2^-spacing expresses the difference in units of that last place.
  mpfr_mul_2si(difference.get(), difference.get(), -spacing, MPFR_RNDN);
  return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

Extended FromBits(bool negative, unsigned biased_exponent, std::uint64_t significand) {
  ExtendedBits bits;
  bits.negative = negative;
  // The mask keeps the exponent to its 15 bits.
  bits.exponent = static_cast<std::uint16_t>(biased_exponent & kExtendedMaxExponent);
  bits.significand = significand;
  return numerics::FromBits(bits);
}

bool SameBits(Extended a, Extended b) { return ToBits(a) == ToBits(b); }

std::string Describe(Extended value) {
  const ExtendedBits bits = ToBits(value);
  Real exact;
  SetExact(exact.get(), value);
  std::array<char, 160> text{};
  mpfr_snprintf(text.data(), text.size(), "%c%04x:%016llx (%Ra, %.21Rg)", bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.exponent),
                static_cast<unsigned long long>(bits.significand), exact.get(), exact.get());
  return text.data();
}

Extended RandomExtended(Random& random, unsigned low_biased, unsigned high_biased) {
  const bool negative = (random() & 1U) != 0;
  const auto biased = static_cast<unsigned>(UniformIn(random, low_biased, high_biased));
  std::uint64_t significand = random();
  // A zero exponent clears the integer bit so the value is subnormal; any other exponent sets it
  // so the value is normal.
  if (biased == 0) {
    significand &= ~(1ULL << 63U);
  } else {
    significand |= 1ULL << 63U;
  }
  return FromBits(negative, biased, significand);
}

}  // namespace newton::numerics::oracle
