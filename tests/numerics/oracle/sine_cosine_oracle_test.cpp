// Sine and Cosine bit for bit against MPFR's correctly rounded sin and cos at
// 64 bits, on a fixed set of about 100,000 arguments of the kinds where
// rounding goes wrong: the whole path, the accurate path alone, and the
// computed constants of the reduction. Built twice, against the core with
// 128-bit products and against the core built with the portable products.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "numerics/sine_cosine.h"
#include "numerics/two_over_pi.h"
#include "numerics/wide_int.h"
#include "tests/numerics/extended_bits_text.h"
#include "tests/numerics/oracle/mpfr_bits.h"
#include "tests/numerics/oracle/mpfr_oracle.h"

namespace newton::numerics::oracle {
namespace {

using trig::Function;

constexpr int kBias = kExtendedBias;

ExtendedBits Bits(bool negative, int unbiased, std::uint64_t significand) {
  return {negative, static_cast<std::uint16_t>(unbiased + kBias), significand};
}

// The neighbour `steps` ulps away within the same sign, crossing binades.
ExtendedBits Step(ExtendedBits x, int steps) {
  for (; steps > 0; --steps) {
    if (++x.significand == 0) {
      x.significand = kIntegerBit;
      ++x.exponent;
    }
  }
  for (; steps < 0; ++steps) {
    if (x.significand == kIntegerBit && x.exponent > 1) {
      x.significand = ~std::uint64_t{0};
      --x.exponent;
    } else {
      --x.significand;
    }
  }
  return x;
}

// For each binade 2^e <= x < 2^(e+1), e = 0..62, the extended value nearest to
// a non-zero multiple of pi/2: the significand m minimizing the distance of
// m * alpha, alpha = 2^(e-63) * 2/pi, to an integer. The candidates are the
// continued-fraction convergents and intermediate fractions of alpha with
// denominators below 2^64 and their multiples in [2^63, 2^64).
std::uint64_t NearestToMultiple(int e) {
  Real alpha(640);
  mpfr_const_pi(alpha.get(), MPFR_RNDN);
  mpfr_ui_div(alpha.get(), 2, alpha.get(), MPFR_RNDN);
  mpfr_mul_2si(alpha.get(), alpha.get(), e - 63, MPFR_RNDN);
  std::vector<std::uint64_t> denominators;
  {
    Real y(640);
    mpfr_set(y.get(), alpha.get(), MPFR_RNDN);
    mpz_t q_previous;
    mpz_t q;
    mpz_t a;
    mpz_t next;
    mpz_init_set_ui(q_previous, 0);
    mpz_init_set_ui(q, 1);
    mpz_init(a);
    mpz_init(next);
    mpz_t limit;
    mpz_init_set_ui(limit, 1);
    mpz_mul_2exp(limit, limit, 64);
    for (int n = 0; n < 200; ++n) {
      Real whole(640);
      mpfr_floor(whole.get(), y.get());
      mpfr_get_z(a, whole.get(), MPFR_RNDN);
      if (n > 0) {
        // The best intermediate fraction below 2^64: q_previous + t q with
        // the largest t <= a (they come closer as t grows).
        mpz_sub_ui(next, limit, 1);
        mpz_sub(next, next, q_previous);
        mpz_fdiv_q(next, next, q);
        if (mpz_cmp(next, a) > 0) mpz_set(next, a);
        if (mpz_sgn(next) > 0) {
          mpz_mul(next, next, q);
          mpz_add(next, next, q_previous);
          denominators.push_back(mpz_get_ui(next));
        }
        mpz_mul(next, a, q);
        mpz_add(next, next, q_previous);
        if (mpz_cmp(next, limit) >= 0) break;
        mpz_set(q_previous, q);
        mpz_set(q, next);
      }
      mpfr_sub(y.get(), y.get(), whole.get(), MPFR_RNDN);
      if (mpfr_zero_p(y.get())) break;
      mpfr_ui_div(y.get(), 1, y.get(), MPFR_RNDN);
    }
    mpz_clears(q_previous, q, a, next, limit, nullptr);
  }
  std::uint64_t best = kIntegerBit;
  Real best_distance(64);
  mpfr_set_inf(best_distance.get(), 1);
  for (const std::uint64_t d : denominators) {
    if (d == 0) continue;
    for (std::uint64_t c = std::max<std::uint64_t>(1, kIntegerBit / d); c <= kIntegerBit / d + 2;
         ++c) {
      if (c > ~std::uint64_t{0} / d) continue;
      const std::uint64_t m = d * c;
      if (m < kIntegerBit) continue;
      Real product(640);
      mpfr_mul_ui(product.get(), alpha.get(), static_cast<unsigned long>(m), MPFR_RNDN);
      Real nearest(640);
      mpfr_round(nearest.get(), product.get());
      if (mpfr_zero_p(nearest.get())) continue;
      mpfr_sub(product.get(), product.get(), nearest.get(), MPFR_RNDN);
      mpfr_abs(product.get(), product.get(), MPFR_RNDN);
      if (mpfr_less_p(product.get(), best_distance.get())) {
        mpfr_set(best_distance.get(), product.get(), MPFR_RNDN);
        best = m;
      }
    }
  }
  return best;
}

// The nearest extended value to k pi/2.
ExtendedBits MultipleOfHalfPi(unsigned long k) {
  Real value(256);
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_mul_ui(value.get(), value.get(), k, MPFR_RNDN);
  mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
  Real rounded(64);
  mpfr_set(rounded.get(), value.get(), MPFR_RNDN);
  return ExactBits(rounded.get());
}

struct Case {
  ExtendedBits x;
  ExtendedBits sine;
  ExtendedBits cosine;
};

// MPFR's correctly rounded sine and cosine, +0 at and beyond 2^63.
void Expected(const ExtendedBits& x, ExtendedBits& sine, ExtendedBits& cosine) {
  if (x.exponent >= kBias + 63) {
    sine = {};
    cosine = {};
    return;
  }
  Real argument(64);
  SetFromBits(argument.get(), x);
  Real sine_value(64);
  Real cosine_value(64);
  mpfr_sin_cos(sine_value.get(), cosine_value.get(), argument.get(), MPFR_RNDN);
  sine = ExactBits(sine_value.get());
  cosine = ExactBits(cosine_value.get());
}

std::vector<ExtendedBits> Arguments() {
  Random random(20261216);
  std::vector<ExtendedBits> arguments;
  auto add = [&](ExtendedBits x) {
    arguments.push_back(x);
    x.negative = !x.negative;
    arguments.push_back(x);
  };
  auto random_sign = [&]() { return (random() & 1U) != 0; };
  // Uniform in (-8, 8): the arguments the program meets.
  for (int i = 0; i < 42'000; ++i) {
    const std::uint64_t m = random() | 1U;
    const int zeros = std::countl_zero(m);
    arguments.push_back(Bits(random_sign(), 2 - zeros, m << zeros));
  }
  // Log-uniform from 2^-32 to 2^63.
  for (int i = 0; i < 40'000; ++i) {
    arguments.push_back(
        Bits(random_sign(), static_cast<int>(UniformIn(random, -32, 62)), random() | kIntegerBit));
  }
  // The value of each binade nearest to a multiple of pi/2, +-4 ulp.
  for (int e = 0; e <= 62; ++e) {
    const ExtendedBits nearest = Bits(false, e, NearestToMultiple(e));
    for (int steps = -4; steps <= 4; ++steps) add(Step(nearest, steps));
  }
  // Next to k pi/2 for small k, where sine or cosine is next to 0 or +-1.
  for (unsigned long k = 1; k <= 1500; ++k) {
    for (int steps = -1; steps <= 1; ++steps) arguments.push_back(Step(MultipleOfHalfPi(k), steps));
  }
  // Tiny and subnormal, where sin x is x and cos x 1, and up to 2^-20,
  // where cos x is just below 1 and sin x just below x.
  for (int i = 0; i < 4'000; ++i) {
    const long biased = UniformIn(random, 0, kBias - 20);
    std::uint64_t m = random();
    m = biased == 0 ? m >> 1U : m | kIntegerBit;
    arguments.push_back({random_sign(), static_cast<std::uint16_t>(biased), m});
  }
  for (int i = 0; i < 8'000; ++i) {
    arguments.push_back(
        Bits(random_sign(), static_cast<int>(UniformIn(random, -40, -20)), random() | kIntegerBit));
  }
  // Binade edges: 2^e and its neighbours, up to and beyond 2^63.
  for (int e = -40; e <= 64; ++e) {
    for (int steps = -2; steps <= 2; ++steps) add(Step(Bits(false, e, kIntegerBit), steps));
  }
  add({});
  add({false, 0, 1});
  return arguments;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = [] {
    std::vector<Case> all;
    for (const ExtendedBits& x : Arguments()) {
      Case c{x, {}, {}};
      Expected(x, c.sine, c.cosine);
      all.push_back(c);
    }
    return all;
  }();
  return cases;
}

// The build against the portable products must not have the 128-bit type.
TEST(SineCosineOracle, ProductsAreTheOnesTheBuildNames) {
#if defined(NEWTON_PORTABLE_WIDE_INT) && defined(NEWTON_HAS_INT128)
  FAIL() << "NEWTON_PORTABLE_WIDE_INT is set but the 128-bit products are used";
#endif
  EXPECT_EQ(MultiplyWide(~std::uint64_t{0}, ~std::uint64_t{0}).high, ~std::uint64_t{1});
}

TEST(SineCosineOracle, FindsTheArgumentNearestToAMultipleOfHalfPi) {
  // 552458979153731.635040283203125, 2^-68.21 from 351706309551275 pi/2.
  EXPECT_EQ(NearestToMultiple(48), 0xFB3A'B09A'4BA1'D149ULL);
}

// One test for the three paths, so that a test process computes MPFR's
// results once: the public functions, the fast path wherever it decides
// (it may leave a few hard cases, such as cos 2^-32 = 1 - 2^-65 + 2^-130/24,
// to the accurate path), and the accurate path alone on every argument.
TEST(SineCosineOracle, EveryPathGivesMpfrBits) {
  ASSERT_GE(Cases().size(), 100'000U);
  FailureBudget budget(12);
  int undecided = 0;
  int most_levels = 0;
  double seconds[3] = {};
  const auto report = [&](const char* path, Function function, const Case& c,
                          const ExtendedBits& got) {
    const ExtendedBits& expected = function == Function::kSine ? c.sine : c.cosine;
    if (got == expected || !budget.Fail()) return;
    ADD_FAILURE() << path << (function == Function::kSine ? " sin " : " cos ") << ShowBits(c.x)
                  << " gave " << ShowBits(got) << ", MPFR " << ShowBits(expected);
  };
  for (int path = 0; path < 3; ++path) {
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : Cases()) {
      for (const Function function : {Function::kSine, Function::kCosine}) {
        if (path == 0) {
          const Extended value = FromBits(c.x);
          report("Sine/Cosine", function, c,
                 ToBits(function == Function::kSine ? Sine(value) : Cosine(value)));
        } else if (path == 1) {
          const auto got = trig::SineCosineFast(function, c.x);
          if (got) {
            report("fast path", function, c, *got);
          } else {
            ++undecided;
          }
        } else {
          int levels = 0;
          report("accurate path", function, c, trig::SineCosineAccurate(function, c.x, &levels));
          most_levels = std::max(most_levels, levels);
        }
      }
    }
    seconds[path] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::cout << 2 * Cases().size() << " results each: Sine/Cosine " << seconds[0] << " s, fast path "
            << seconds[1] << " s (undecided on " << undecided << "), accurate path " << seconds[2]
            << " s (at most " << most_levels << " precision)\n";
  EXPECT_EQ(budget.Failures(), 0);
  EXPECT_LE(undecided, 20);
}

// The fast path's unrounded results within the relative 2^-119 its comments
// derive (the rounding test allows 2^-112, so a slip in the analysis shows
// here long before it could round wrongly): on every argument of the
// structured kinds (next to multiples of pi/2, tiny, binade edges) and every
// 16th of the random ones, against MPFR at 256 bits.
TEST(SineCosineOracle, FastPathErrorIsWithinItsBound) {
  const std::vector<ExtendedBits> arguments = Arguments();
  constexpr std::size_t kRandom = 82'000;  // the random kinds come first
  double worst = 0;
  ExtendedBits worst_at;
  int checked = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i < kRandom && i % 4 != 0) continue;
    const ExtendedBits& x = arguments[i];
    Real argument(64);
    Real exact[2] = {Real(256), Real(256)};
    bool computed = false;
    for (const Function function : {Function::kSine, Function::kCosine}) {
      const auto approximation = trig::SineCosineFastApproximation(function, x);
      if (!approximation) continue;
      if (!computed) {
        SetFromBits(argument.get(), x);
        mpfr_sin_cos(exact[0].get(), exact[1].get(), argument.get(), MPFR_RNDN);
        computed = true;
      }
      Real value(256);
      mpfr_set_ui(value.get(), static_cast<unsigned long>(approximation->high), MPFR_RNDN);
      mpfr_mul_2ui(value.get(), value.get(), 64, MPFR_RNDN);
      mpfr_add_ui(value.get(), value.get(), static_cast<unsigned long>(approximation->low),
                  MPFR_RNDN);
      mpfr_mul_2si(value.get(), value.get(), -128 - approximation->scale, MPFR_RNDN);
      if (approximation->negative) mpfr_neg(value.get(), value.get(), MPFR_RNDN);
      const mpfr_srcptr reference = exact[function == Function::kSine ? 0 : 1].get();
      mpfr_sub(value.get(), value.get(), reference, MPFR_RNDN);
      mpfr_div(value.get(), value.get(), reference, MPFR_RNDN);
      mpfr_abs(value.get(), value.get(), MPFR_RNDN);
      mpfr_mul_2ui(value.get(), value.get(), 119, MPFR_RNDN);  // in units of 2^-119
      const double error = mpfr_get_d(value.get(), MPFR_RNDU);
      ++checked;
      if (error > worst) {
        worst = error;
        worst_at = x;
      }
    }
  }
  std::cout << "fast path: largest relative error " << std::log2(worst) - 119 << " (log2) at "
            << ShowBits(worst_at) << " in " << checked << " results\n";
  EXPECT_GT(checked, 60'000);
  EXPECT_LT(worst, 1.0) << "at " << ShowBits(worst_at);
}

// The computed 2/pi and pi/2 against MPFR's pi, and the fast path's tables
// against the computed bits.
TEST(SineCosineOracle, ReductionConstants) {
  for (const int bits : {320, 2048}) {
    const trig::ReductionConstants constants = trig::ComputeReductionConstants(bits);
    for (const bool two_over_pi : {true, false}) {
      const Natural& computed = two_over_pi ? constants.two_over_pi : constants.half_pi;
      Real exact(bits + 256);
      mpfr_const_pi(exact.get(), MPFR_RNDN);
      if (two_over_pi) {
        mpfr_ui_div(exact.get(), 2, exact.get(), MPFR_RNDN);
      } else {
        mpfr_div_2ui(exact.get(), exact.get(), 1, MPFR_RNDN);
      }
      mpfr_mul_2si(exact.get(), exact.get(), bits, MPFR_RNDN);
      Real value(bits + 256);
      mpfr_set_ui(value.get(), 0, MPFR_RNDN);
      for (std::size_t i = static_cast<std::size_t>(computed.BitLength() + 63) / 64; i-- > 0;) {
        mpfr_mul_2ui(value.get(), value.get(), 64, MPFR_RNDN);
        mpfr_add_ui(value.get(), value.get(), static_cast<unsigned long>(computed.Limb(i)),
                    MPFR_RNDN);
      }
      mpfr_sub(value.get(), value.get(), exact.get(), MPFR_RNDN);
      EXPECT_LT(mpfr_cmpabs_ui(value.get(), 2), 0) << bits << " bits, 2/pi " << two_over_pi;
    }
  }
  const trig::ReductionConstants constants = trig::ComputeReductionConstants(320);
  // The tables are floors: the computed bits beyond them are not within 2 of
  // a multiple of 2^64, so the truncation of the computed value is the floor.
  const Natural top = constants.two_over_pi >> 64;
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(top.Limb(3 - i), trig::kTwoOverPi256.at(i));
  const std::uint64_t rest = constants.two_over_pi.Limb(0);
  EXPECT_TRUE(rest > 2 && rest < ~std::uint64_t{0} - 2);
  const Natural half_pi = constants.half_pi >> (320 - 127);
  EXPECT_EQ(half_pi.Limb(1), trig::kHalfPi127[0]);
  EXPECT_EQ(half_pi.Limb(0), trig::kHalfPi127[1]);
  const Natural half_pi_rest = constants.half_pi.LowBits(320 - 127);
  EXPECT_GT(half_pi_rest.BitLength(), 8);
  EXPECT_LT(half_pi_rest, Natural::PowerOfTwo(320 - 127) - Natural(2));
}

}  // namespace
}  // namespace newton::numerics::oracle
