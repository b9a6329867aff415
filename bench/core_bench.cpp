// Speed of the iteration core: the four text conversions on texts the window
// really holds, one Newton step and residual, one whole press of "Run", and
// TextToReal on texts of 10^3 to 10^6 digits, whose time should grow linearly
// with the length (Google Benchmark fits the growth, see the "BigO" row).

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/field_text.h"
#include "core/fp_environment.h"
#include "core/newton_step.h"
#include "core/run_command.h"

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
