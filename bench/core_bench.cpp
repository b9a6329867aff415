// Speed of the iteration core: the four text conversions on texts the window
// really holds, one Newton step and residual, one whole press of "Run",
// TextToReal on texts of 10^3 to 10^6 digits, whose time should grow linearly
// with the length (Google Benchmark fits the growth, see the "BigO" row), and
// Sine and Cosine beside the C library's sinl and cosl on the same arguments.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_text.h"
#include "core/fp_environment.h"
#include "core/newton_step.h"
#include "core/run_command.h"
#include "core/sine_cosine.h"

namespace newton {
namespace {

// Texts as a user types them or as a press writes them.
constexpr std::array<std::string_view, 6> kRealTexts = {
    "2", "1.90099559420391", "1.89549426703398", "-2.5E-7", "0.00904040404040404", "  +1e3  "};

constexpr std::array<Extended, 5> kRealValues = {1.9009955942039141245L, 1.8954942670339809471L,
                                                 0.0090412345678901234L, -2.5e-7L, 1e15L};

void BM_TextToReal(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextToReal(kRealTexts[i]));
    i = (i + 1) % kRealTexts.size();
  }
}
BENCHMARK(BM_TextToReal);

void BM_RealToText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RealToText(kRealValues[i]));
    i = (i + 1) % kRealValues.size();
  }
}
BENCHMARK(BM_RealToText);

void BM_TextToInteger(benchmark::State& state) {
  constexpr std::array<std::string_view, 4> kTexts = {"0", "17", "2147483647", "$1F"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextToInteger(kTexts[i]));
    i = (i + 1) % kTexts.size();
  }
}
BENCHMARK(BM_TextToInteger);

void BM_IntegerToText(benchmark::State& state) {
  std::int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntegerToText(n));
    n = n * 7 + 3;
  }
}
BENCHMARK(BM_IntegerToText);

void BM_NewtonStep(benchmark::State& state) {
  Extended x = 2.0L;
  const Extended a = 2.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(NewtonStep(x, a));
  }
}
BENCHMARK(BM_NewtonStep);

void BM_Residual(benchmark::State& state) {
  Extended x = 1.9009955942039141245L;
  const Extended a = 2.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(Residual(x, a));
  }
}
BENCHMARK(BM_Residual);

// The first press of the worked example, every time: reads always give the
// same texts and writes are kept apart, so each iteration does the same work.
class FixedFields : public FieldAccess {
 public:
  [[nodiscard]] std::string GetText(Field field) const override {
    switch (field) {
      case Field::Edit1:
      case Field::Edit4:
        return "2";
      case Field::Edit2:
        return "0";
      case Field::Edit3:
        return "";
    }
    return "";
  }
  void SetText(Field field, std::string_view text) override {
    written_[static_cast<std::size_t>(field)] = text;
  }

 private:
  std::array<std::string, 4> written_;
};

void BM_RunCommand(benchmark::State& state) {
  FixedFields fields;
  for (auto _ : state) {
    RunCommand(fields, DecimalSeparator());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunCommand);

// "0." followed by n pseudo-random digits: every digit matters to the value's
// last bit up to the rounding point, so nothing can be skipped.
std::string LongText(std::size_t digits) {
  std::mt19937 generator(20261216);
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text = "0.";
  text.reserve(digits + 2);
  for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + digit(generator));
  return text;
}

void BM_TextToRealLong(benchmark::State& state) {
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TextToReal(text));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextToRealLong)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Sine and Cosine against the C library's sinl and cosl, each over the same
// 1024 arguments of one kind (the goal is a time ratio of at most 1 in the
// same run; scripts can pair the rows by their names):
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

void BM_Trig(benchmark::State& state, Extended (*function)(Extended), trig::Function which,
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
BENCHMARK_CAPTURE(BM_Trig, Sine_WorkedExample, &Sine, kSine, 0);
BENCHMARK_CAPTURE(BM_Trig, sinl_WorkedExample, &LibrarySine, kSine, 0);
BENCHMARK_CAPTURE(BM_Trig, Cosine_WorkedExample, &Cosine, kCosine, 0);
BENCHMARK_CAPTURE(BM_Trig, cosl_WorkedExample, &LibraryCosine, kCosine, 0);
BENCHMARK_CAPTURE(BM_Trig, Sine_UniformSmall, &Sine, kSine, 1);
BENCHMARK_CAPTURE(BM_Trig, sinl_UniformSmall, &LibrarySine, kSine, 1);
BENCHMARK_CAPTURE(BM_Trig, Cosine_UniformSmall, &Cosine, kCosine, 1);
BENCHMARK_CAPTURE(BM_Trig, cosl_UniformSmall, &LibraryCosine, kCosine, 1);
BENCHMARK_CAPTURE(BM_Trig, Sine_LogUniform, &Sine, kSine, 2);
BENCHMARK_CAPTURE(BM_Trig, sinl_LogUniform, &LibrarySine, kSine, 2);
BENCHMARK_CAPTURE(BM_Trig, Cosine_LogUniform, &Cosine, kCosine, 2);
BENCHMARK_CAPTURE(BM_Trig, cosl_LogUniform, &LibraryCosine, kCosine, 2);

}  // namespace
}  // namespace newton

int main(int argc, char** argv) {
  newton::InitFloatingPointEnvironment();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
