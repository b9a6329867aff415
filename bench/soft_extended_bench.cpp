// Speed of the software extended type against the x87 unit: the arithmetic
// of one Newton step and residual (four products, three differences, one
// quotient) on the values of the worked example's first press, with each
// type; and one whole press of "Run" with the build's extended type
// (BM_RunCommandWithBuildType: build once with and once without
// NEWTON_SOFTWARE_EXTENDED to compare).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/fixed_fields.h"
#include "core/decimal_separator.h"
#include "core/run_command.h"
#include "numerics/extended_bits.h"
#include "numerics/soft_extended.h"

namespace newton::numerics {
namespace {

// x = 2, A = 2 and the cosine and sine of 2 as the step sees them.
constexpr ExtendedBits kX{false, kExtendedBias + 1, kIntegerBit};
constexpr ExtendedBits kA{false, kExtendedBias + 1, kIntegerBit};
constexpr ExtendedBits kCosine{true, kExtendedBias - 2, 0xD511'32BA'9B90'2522ULL};
constexpr ExtendedBits kSine{false, kExtendedBias - 1, 0xE8C7'B756'8DA2'2EFDULL};

template <typename Real>
Real StepArithmetic(Real x, Real a, Real w, Real s, Real one) {
  const Real t = x * w;
  const Real p = a * (s - t);
  const Real q = one - a * w;
  const Real next = p / q;
  return next - a * s;
}

void BM_SoftwareStepArithmetic(benchmark::State& state) {
  SoftExtended x = SoftExtended::FromBits(kX);
  SoftExtended a = SoftExtended::FromBits(kA);
  SoftExtended w = SoftExtended::FromBits(kCosine);
  SoftExtended s = SoftExtended::FromBits(kSine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(w);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(StepArithmetic(x, a, w, s, SoftExtended(1)));
  }
}
BENCHMARK(BM_SoftwareStepArithmetic);

#if defined(__x86_64__) || defined(__i386__)

void BM_X87StepArithmetic(benchmark::State& state) {
  long double x = X87Value(kX);
  long double a = X87Value(kA);
  long double w = X87Value(kCosine);
  long double s = X87Value(kSine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(w);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(StepArithmetic(x, a, w, s, 1.0L));
  }
}
BENCHMARK(BM_X87StepArithmetic);

#endif

void BM_RunCommandWithBuildType(benchmark::State& state) {
  bench::FixedFields fields;
  for (auto _ : state) {
    RunCommand(fields, DecimalSeparator());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunCommandWithBuildType);

}  // namespace
}  // namespace newton::numerics
