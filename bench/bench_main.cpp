// The benchmarks' main: the floating-point state the native extended type's
// operators need, then Google Benchmark.

#include <benchmark/benchmark.h>

#include "numerics/fp_environment.h"

int main(int argc, char** argv) {
  newton::numerics::InitFloatingPointEnvironment();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
