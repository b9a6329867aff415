// Speed of the iteration: the four text conversions on texts the window
// really holds, one Newton step and residual, one whole press of "Run", and
// TextToReal on texts of 10^3 to 10^6 digits, whose time should grow linearly
// with the length (Google Benchmark fits the growth, see the "BigO" row). Each
// conversion and the press have a Reference twin doing the same work the C
// library's way (strtold, sinl and cosl, snprintf "%.15Le"), so that the speed
// goals are ratios measured in one run. Sine and Cosine alone are measured in
// bench/sine_cosine_bench.cpp.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/fixed_fields.h"
#include "core/field_text.h"
#include "core/newton_step.h"
#include "core/run_command.h"

namespace newton {
namespace {

// Texts as a user types them or as a press writes them.
constexpr std::array<std::string_view, 6> kRealTexts = {
    "2", "1.90099559420391", "1.89549426703398", "-2.5E-7", "0.00904040404040404", "  +1e3  "};

// The values a press writes: roots, the residuals of the worked example
// (down to the rounding of its last press) and the edges of the layouts.
constexpr std::array<Extended, 6> kRealValues = {
    1.9009955942039141245L,     1.8954942670339809471L, 0.0090412345678901234L, -2.5e-7L, 1e15L,
    -1.0842021724855044340e-19L};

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

// One text and one value of the window, the root after the first press of
// the worked example, each way.
constexpr std::string_view kSixteenDigits = "1.90099559420391";
constexpr Extended kRoot = 1.9009955942039141245L;

void BM_TextToRealSixteenDigits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TextToReal(kSixteenDigits));
}
BENCHMARK(BM_TextToRealSixteenDigits);

void BM_ReferenceStrtoldSixteenDigits(benchmark::State& state) {
  const std::string text(kSixteenDigits);
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
}
BENCHMARK(BM_ReferenceStrtoldSixteenDigits);

void BM_RealToTextRoot(benchmark::State& state) {
  Extended value = kRoot;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(RealToText(value));
  }
}
BENCHMARK(BM_RealToTextRoot);

void BM_ReferenceSnprintfRoot(benchmark::State& state) {
  Extended value = kRoot;
  std::array<char, 48> printed{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::snprintf(printed.data(), printed.size(), "%.15Le", value);
    benchmark::DoNotOptimize(printed.data());
  }
}
BENCHMARK(BM_ReferenceSnprintfRoot);

void BM_ReferenceSnprintf(benchmark::State& state) {
  std::size_t i = 0;
  std::array<char, 48> printed{};
  for (auto _ : state) {
    std::snprintf(printed.data(), printed.size(), "%.15Le", kRealValues[i]);
    benchmark::DoNotOptimize(printed.data());
    i = (i + 1) % kRealValues.size();
  }
}
BENCHMARK(BM_ReferenceSnprintf);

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

void BM_RunCommand(benchmark::State& state) {
  bench::FixedFields fields;
  for (auto _ : state) {
    RunCommand(fields, DecimalSeparator());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunCommand);

// The same press the C library's way, as the program once did it: strtold
// for the reals, strtol for the counter, sinl and cosl in the same step and
// residual, snprintf("%.15Le") for the 16 digits that decide the rounding.
std::string ReferenceRealToText(Extended value) {
  if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) return "0";
  std::array<char, 48> printed{};
  std::snprintf(printed.data(), printed.size(), "%.15Le", std::fabs(value));
  std::uint64_t mantissa = static_cast<unsigned>(printed[0] - '0');
  for (std::size_t k = 2; k <= 15; ++k) {
    mantissa = mantissa * 10 + static_cast<unsigned>(printed[k] - '0');
  }
  int e = std::atoi(printed.data() + 18) + 1;
  if (printed[16] >= '5' && ++mantissa == 1'000'000'000'000'000ULL) {
    mantissa /= 10;
    ++e;
  }
  std::string digits = std::to_string(mantissa);
  digits.erase(digits.find_last_not_of('0') + 1);
  const auto k = static_cast<int>(digits.size());
  std::string text;
  if (value < 0) text += '-';
  if (e >= -3 && e <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-e), '0');
    text += digits;
  } else if (e > 0 && e <= 15) {
    if (k <= e) {
      text += digits;
      text.append(static_cast<std::size_t>(e - k), '0');
    } else {
      text.append(digits, 0, static_cast<std::size_t>(e));
      text += '.';
      text.append(digits, static_cast<std::size_t>(e));
    }
  } else {
    text += digits[0];
    if (k > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  }
  return text;
}

void ReferenceRunCommand(FieldAccess& fields) {
  const std::string root = fields.GetText(Field::Edit4);
  const std::string parameter = fields.GetText(Field::Edit1);
  const std::string counter = fields.GetText(Field::Edit2);
  const Extended x = std::strtold(root.c_str(), nullptr);
  const Extended a = std::strtold(parameter.c_str(), nullptr);
  const auto n = static_cast<std::int32_t>(std::strtol(counter.c_str(), nullptr, 10));
  const Extended w = cosl(x);
  const Extended next = a * (sinl(x) - x * w) / (1.0L - a * w);
  const Extended residual = next - a * sinl(next);
  const std::string root_text = ReferenceRealToText(next);
  const std::string counter_text = std::to_string(static_cast<std::uint32_t>(n) + 1U);
  const std::string error_text = ReferenceRealToText(residual);
  fields.SetText(Field::Edit4, root_text);
  fields.SetText(Field::Edit2, counter_text);
  fields.SetText(Field::Edit3, error_text);
}

void BM_ReferenceRunCommand(benchmark::State& state) {
  bench::FixedFields fields;
  for (auto _ : state) {
    ReferenceRunCommand(fields);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReferenceRunCommand);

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

void BM_ReferenceStrtoldLong(benchmark::State& state) {
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceStrtoldLong)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The hardest text of a given length: the exact decimal digits of the
// midpoint (2m + 1) * 2^-16446 between two subnormals (11,513 significant
// digits), then zeros, then a final 1 that alone decides that the value is
// above the midpoint. "0.<digits><zeros>1E-4931": nothing short of every
// digit up to the last can settle the rounding.
std::string AdversarialText(std::size_t length) {
  // (2m + 1) * 5^16446 in base 10^9, least significant limb first; the value
  // is that integer times 10^-16446.
  constexpr std::uint64_t kBase = 1'000'000'000;
  const std::uint64_t odd = 2 * 0x3A5F'0C7E'91B2'D8F1ULL + 1;  // 2m + 1 < 2^63
  std::vector<std::uint64_t> limbs = {odd % kBase, odd / kBase % kBase, odd / kBase / kBase};
  for (int power = 0; power < 16446; power += 13) {
    const std::uint64_t factor = power + 13 <= 16446 ? 1'220'703'125 : [&] {
      std::uint64_t f = 1;
      for (int i = power; i < 16446; ++i) f *= 5;
      return f;
    }();  // 5^13, or what is left
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = product % kBase;
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs.push_back(carry % kBase);
      carry /= kBase;
    }
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    digits += std::string(9 - part.size(), '0') + part;
  }
  // 0.<digits> * 10^(size - 16446) is the midpoint.
  const auto exponent = static_cast<long>(digits.size()) - 16446;
  std::string text = "0." + digits;
  const std::string suffix = "1E" + std::to_string(exponent);
  if (text.size() + suffix.size() < length) text.append(length - text.size() - suffix.size(), '0');
  return text + suffix;
}

void BM_TextToRealAdversarial(benchmark::State& state) {
  const std::string text = AdversarialText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TextToReal(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextToRealAdversarial)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_ReferenceStrtoldAdversarial(benchmark::State& state) {
  const std::string text = AdversarialText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceStrtoldAdversarial)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace newton
