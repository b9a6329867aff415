// Reads arbitrary bytes as a real under one of three decimal separators and
// holds the result to the reading rules: the grammar decides acceptance, MPFR
// decides the value, a rejection names the whole text, and whatever is read
// is written and read back consistently. Input: one byte choosing the
// separator, then the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "core/field_text.h"
#include "fuzz/fuzz_checks.h"

namespace newton::fuzz {
namespace {

using namespace numerics;  // the extended type

void CheckTextToReal(std::string_view text) {
  const RealGrammar grammar = ReadRealGrammar(text, CurrentSeparator().Text());
  bool overflows = false;
  const Extended expected = grammar.accepted ? OracleValue(grammar.number, overflows) : 0;
  Extended value = 0;
  try {
    value = TextToReal(text, CurrentSeparator());
  } catch (const EConvertError& error) {
    Check(error.Message() == RealMessage(text), "rejection with another message", text);
    Check(!grammar.accepted || overflows, "rejected a text the reading rules accept", text);
    return;
  } catch (...) {
    Fail("raised something other than EConvertError", text);
  }
  Check(grammar.accepted, "accepted a text the reading rules reject", text);
  Check(!overflows, "accepted a value beyond the largest extended", text);
  Check(ToBits(value) == ToBits(expected), "read a value other than the correctly rounded one",
        text);
  CheckWrittenReal(value);
}

}  // namespace
}  // namespace newton::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  newton::fuzz::ChooseSeparator(data[0]);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libFuzzer's bytes as text
  newton::fuzz::CheckTextToReal({reinterpret_cast<const char*>(data) + 1, size - 1});
  return 0;
}
