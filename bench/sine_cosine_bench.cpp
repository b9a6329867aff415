// Sine and Cosine against the C library's sinl and cosl, on the same
// arguments in the same run, so that the speed goal is a ratio.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "numerics/extended.h"
#include "numerics/sine_cosine.h"

namespace newton::numerics {
namespace {

// Sine and Cosine against the C library's sinl and cosl, each over the same
// 1024 arguments of one kind (the goal is a time ratio of at most 1 in the
// same run; a row and its Reference twin share the kind in their names):
//   WorkedExample  the iterates of the worked example, 2 and 1.8954... to 1.9010...
//   UniformSmall   uniform in (-8, 8), the arguments the program meets
//   LogUniform     |x| log-uniform from 2^-32 to 2^63, random sign
// The fast path decides every one of them (the "accurate" counter says how
// many it had to leave to the accurate path: 0).
std::vector<Extended> TrigArguments(int kind) {
  std::mt19937_64 generator(271828);
  std::vector<Extended> arguments(1024);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::uint64_t bits = generator() | 1U;
    ExtendedBits x;
    x.negative = (generator() & 1U) != 0;
    switch (kind) {
      case 0: {
        constexpr std::array<Extended, 5> kIterates = {2.0L, 1.90099559420391L, 1.89551164537959L,
                                                       1.89549426720871L, 1.89549426703398L};
        arguments[i] = kIterates[i % kIterates.size()];
        continue;
      }
      case 1: {
        const int zeros = std::countl_zero(bits);
        x.exponent = static_cast<std::uint16_t>(kExtendedBias + 2 - zeros);
        x.significand = bits << static_cast<unsigned>(zeros);
        break;
      }
      default:
        x.exponent = static_cast<std::uint16_t>(kExtendedBias - 32 + generator() % 95);
        x.significand = bits | kIntegerBit;
        break;
    }
    arguments[i] = FromBits(x);
  }
  return arguments;
}

Extended LibrarySine(Extended x) { return std::sin(x); }
Extended LibraryCosine(Extended x) { return std::cos(x); }

void BM_SineCosine(benchmark::State& state, Extended (*function)(Extended), trig::Function which,
                   int kind) {
  const std::vector<Extended> arguments = TrigArguments(kind);
  int accurate = 0;
  for (const Extended x : arguments) {
    if (!trig::SineCosineFast(which, ToBits(x))) ++accurate;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(arguments[i]));
    i = (i + 1) % arguments.size();
  }
  state.counters["accurate"] = accurate;
}

constexpr auto kSine = trig::Function::kSine;
constexpr auto kCosine = trig::Function::kCosine;
BENCHMARK_CAPTURE(BM_SineCosine, Sine_WorkedExample, &Sine, kSine, 0);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceSinl_WorkedExample, &LibrarySine, kSine, 0);
BENCHMARK_CAPTURE(BM_SineCosine, Cosine_WorkedExample, &Cosine, kCosine, 0);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceCosl_WorkedExample, &LibraryCosine, kCosine, 0);
BENCHMARK_CAPTURE(BM_SineCosine, Sine_UniformSmall, &Sine, kSine, 1);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceSinl_UniformSmall, &LibrarySine, kSine, 1);
BENCHMARK_CAPTURE(BM_SineCosine, Cosine_UniformSmall, &Cosine, kCosine, 1);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceCosl_UniformSmall, &LibraryCosine, kCosine, 1);
BENCHMARK_CAPTURE(BM_SineCosine, Sine_LogUniform, &Sine, kSine, 2);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceSinl_LogUniform, &LibrarySine, kSine, 2);
BENCHMARK_CAPTURE(BM_SineCosine, Cosine_LogUniform, &Cosine, kCosine, 2);
BENCHMARK_CAPTURE(BM_SineCosine, ReferenceCosl_LogUniform, &LibraryCosine, kCosine, 2);

}  // namespace
}  // namespace newton::numerics
