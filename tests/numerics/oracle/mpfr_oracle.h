#pragma once

// An independent oracle for the iteration core: MPFR at the 64-bit precision
// of the x87 extended format, with its exponent range and its subnormals,
// rounding to nearest (ties to even) once per operation.
//
// MPFR writes a number as m * 2^e with 0.5 <= m < 1. The extended format's
// largest value is (1 - 2^-64) * 2^16384, so emax = 16384; its smallest
// subnormal is 2^-16445 = 0.5 * 2^-16444, so emin = -16444, and mpfr_subnormalize
// then gives the numbers of exponent below -16381 (that is below the smallest
// normal 2^-16382 = 0.5 * 2^-16381) the fewer bits a subnormal has.

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <string>

#include "numerics/extended.h"
#include "tests/numerics/random.h"

namespace newton::numerics::oracle {

inline constexpr mpfr_prec_t kPrecision = 64;
inline constexpr mpfr_exp_t kEmin = -16444;
inline constexpr mpfr_exp_t kEmax = 16384;

// An MPFR number that frees itself. Precision 64 unless told otherwise.
class Real {
 public:
  explicit Real(mpfr_prec_t precision = kPrecision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }
  [[nodiscard]] mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// Sets MPFR's exponent range to the extended format's while it lives and
// restores the range before. MPFR keeps the range per thread; the tests use
// one thread.
class ExtendedRange {
 public:
  ExtendedRange();
  ~ExtendedRange();
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// Exact conversions (every extended value, subnormals included, fits 64 bits).
void SetExact(mpfr_ptr target, Extended value);
Extended GetExact(mpfr_srcptr value);

// One operation on extended values, rounded once to the extended format:
// infinite on overflow, subnormal or zero on underflow.
Extended Multiply(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Divide(Extended a, Extended b);

// The value of a decimal text in MPFR's own syntax (for instance "-123e-4567"),
// correctly rounded to the extended format; infinite when beyond its range.
Extended DecimalToExtended(const std::string& mpfr_text);

// A decimal number: value = digits * 10^exponent, digits an integer written
// without leading zeros (and without trailing zeros when exact).
struct Decimal {
  std::string digits;
  long exponent = 0;
};

// The exact decimal value of |value| (any precision, any exponent).
Decimal ExactDecimal(mpfr_srcptr value);

// The first count significant digits of |value|, truncated (MPFR_RNDZ), with
// the exponent of the Part's form |value| = 0.d1d2... * 10^exponent.
std::string TruncatedDigits(Extended value, int count, long* exponent);

// The error of got against the exact value in units of the extended format's
// last place at the exact value (the subnormal spacing below the normal range).
double UlpError(Extended got, mpfr_srcptr exact);

// Extended values from and to their fields: sign, 15-bit biased exponent and
// the 64-bit significand with its explicit integer bit.
Extended FromBits(bool negative, unsigned biased_exponent, std::uint64_t significand);
bool SameBits(Extended a, Extended b);
// "sign/exponent:significand (hex float)", for failure messages.
std::string Describe(Extended value);

// Random choices as tests/numerics/random.h makes them.
using test::Random;
using test::UniformBelow;
using test::UniformIn;
// A random extended of the given sign chance, with a random 64-bit significand
// and a biased exponent from low to high (1 to 32766 are normal; 0 gives a
// subnormal with a random significand).
Extended RandomExtended(Random& random, unsigned low_biased, unsigned high_biased);

// Counts failures and tells a loop when to stop reporting them (the checks
// report nothing more once it is exhausted).
class FailureBudget {
 public:
  explicit FailureBudget(int allowed = 5) : allowed_(allowed) {}
  // Counts one failure; true while the test should still report and go on.
  bool Fail() { return ++failures_ < allowed_; }
  [[nodiscard]] bool Exhausted() const { return failures_ >= allowed_; }
  [[nodiscard]] int Failures() const { return failures_; }

 private:
  int allowed_;
  int failures_ = 0;
};

}  // namespace newton::numerics::oracle
