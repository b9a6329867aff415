// One press of "Run" in WebAssembly, as bench/web_budgets times it in
// Chromium against BM_RunCommandWithBuildType of soft_extended_bench built
// natively with the software extended type: the same fixed fields, the same
// press, with no page around it.

#include <emscripten/emscripten.h>

#include "bench/fixed_fields.h"
#include "core/decimal_separator.h"
#include "core/run_command.h"
#include "numerics/fp_environment.h"

extern "C" {

// Microseconds a press, over `presses` presses.
EMSCRIPTEN_KEEPALIVE double newton_bench_presses(int presses) {
  newton::numerics::InitFloatingPointEnvironment();
  newton::bench::FixedFields fields;
  const newton::DecimalSeparator separator;
  const double start = emscripten_get_now();
  for (int i = 0; i < presses; ++i) newton::RunCommand(fields, separator);
  return (emscripten_get_now() - start) * 1000.0 / presses;
}

}  // extern "C"
