// Reads arbitrary bytes as a 32-bit integer and holds the result to the
// reading rules, worked out independently; also writes a 32-bit value taken
// from the input and reads it back. Input: the text; its first four bytes
// double as the value to write.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/field_text.h"
#include "fuzz/fuzz_checks.h"

namespace newton::fuzz {
namespace {

bool IsCanonicalInteger(const std::string& text) {
  const std::size_t begin = text.starts_with('-') ? 1 : 0;
  if (begin == text.size()) return false;
  if (text[begin] == '0') return text.size() == 1;
  for (std::size_t i = begin; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

void CheckIntegerRoundTrip(std::int32_t value) {
  const std::string text = IntegerToText(value);
  Check(IsCanonicalInteger(text), "an integer is not written as plain decimal digits", text);
  Check((value < 0) == text.starts_with('-'), "an integer is written with the wrong sign", text);
  std::int32_t back = 0;
  try {
    back = TextToInteger(text);
  } catch (...) {
    Fail("a written integer does not read back", text);
  }
  Check(back == value, "a written integer reads back as another value", text);
}

void CheckTextToInteger(std::string_view text) {
  const IntegerGrammar grammar = ReadIntegerGrammar(text);
  std::int32_t value = 0;
  try {
    value = TextToInteger(text);
  } catch (const EConvertError& error) {
    Check(error.Message() == IntegerMessage(text), "rejection with another message", text);
    Check(!grammar.accepted, "rejected a text the reading rules accept", text);
    return;
  } catch (...) {
    Fail("raised something other than EConvertError", text);
  }
  Check(grammar.accepted, "accepted a text the reading rules reject", text);
  Check(value == grammar.value, "read a value other than the text's", text);
  CheckIntegerRoundTrip(value);
}

}  // namespace
}  // namespace newton::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libFuzzer's bytes as text
  newton::fuzz::CheckTextToInteger({reinterpret_cast<const char*>(data), size});
  if (size >= sizeof(std::int32_t)) {
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    newton::fuzz::CheckIntegerRoundTrip(value);
  }
  return 0;
}
