// Presses "Run" on four arbitrary field texts under one of three decimal
// separators, twice in a row, and checks the command against its contract: it
// reads Edit4, Edit1 and Edit2 in that order and never Edit3; it either
// writes Edit4, Edit2 and Edit3 in that order with the texts the core's own
// operations give, or raises one of the four error kinds with its message
// and leaves every text byte for byte as it was.
// Input (FuzzedDataProvider): the texts of Edit4, Edit1 and Edit2 as
// backslash-terminated strings, the rest as Edit3; the last byte chooses the
// separator.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/field_text.h"
#include "core/newton_step.h"
#include "core/run_command.h"
#include "fuzz/fuzz_checks.h"
#include "tests/core/fake_fields.h"

namespace newton::fuzz {
namespace {

using namespace numerics;  // the extended type

constexpr std::size_t kFieldCount = 4;

std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

using test::FakeFields;

// What one press should do, worked out step by step from the core's
// operations: the error it raises (its kind and message, and how many fields
// it reads first) or the three texts it writes.
struct Expectation {
  const std::type_info* error_kind = nullptr;
  std::string message;
  std::size_t reads = 3;
  std::string root;
  std::string counter;
  std::string error;
};

Expectation Predict(const std::array<std::string, kFieldCount>& texts) {
  Expectation expected;
  std::size_t reads = 0;
  try {
    reads = 1;
    const Extended x = TextToReal(texts[Index(Field::Edit4)], CurrentSeparator());
    reads = 2;
    const Extended a = TextToReal(texts[Index(Field::Edit1)], CurrentSeparator());
    reads = 3;
    const std::int32_t n = TextToInteger(texts[Index(Field::Edit2)]);
    const Extended x_next = NewtonStep(x, a);
    const Extended residual = Residual(x_next, a);
    CheckWrittenReal(x_next);
    CheckWrittenReal(residual);
    expected.root = RealToText(x_next, CurrentSeparator());
    expected.counter = IntegerToText(static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1U));
    expected.error = RealToText(residual, CurrentSeparator());
  } catch (const NewtonError& error) {
    expected.error_kind = &typeid(error);
    expected.message = error.Message();
    expected.reads = reads;
  }
  return expected;
}

// The message each kind may carry; a conversion error must name the text of
// the field that failed.
void CheckErrorMessage(const NewtonError& error, const std::array<std::string, kFieldCount>& texts,
                       std::size_t reads) {
  const std::string& message = error.Message();
  if (typeid(error) == typeid(EZeroDivide)) {
    Check(message == "Floating point division by zero", "EZeroDivide message", message);
  } else if (typeid(error) == typeid(EInvalidOp)) {
    Check(message == "Invalid floating point operation", "EInvalidOp message", message);
  } else if (typeid(error) == typeid(EOverflow)) {
    Check(message == "Floating point overflow", "EOverflow message", message);
  } else if (typeid(error) == typeid(EConvertError)) {
    const std::array<Field, 3> read_order = {Field::Edit4, Field::Edit1, Field::Edit2};
    Check(reads >= 1 && reads <= 3, "a conversion error after the fields were read", message);
    const std::string& text = texts[Index(read_order[reads - 1])];
    Check(message == (reads == 3 ? IntegerMessage(text) : RealMessage(text)),
          "a conversion error names the wrong field or has the wrong message", message);
  } else {
    Fail("an error of a kind the command never raises", message);
  }
}

// One press; gives the texts after it, or nothing more to press on.
bool Press(std::array<std::string, kFieldCount>& texts) {
  const Expectation expected = Predict(texts);
  FakeFields fields(texts);
  try {
    RunCommand(fields, CurrentSeparator());
  } catch (const NewtonError& error) {
    Check(expected.error_kind != nullptr && typeid(error) == *expected.error_kind &&
              error.Message() == expected.message,
          "the command raised another error than its steps do", error.Message());
    CheckErrorMessage(error, texts, fields.Reads().size());
    Check(fields.Writes().empty(), "a raising command wrote a field", error.Message());
    Check(fields.Texts() == texts, "a raising command changed a text", error.Message());
    const std::vector<Field> order = {Field::Edit4, Field::Edit1, Field::Edit2};
    Check(fields.Reads() ==
              std::vector<Field>(order.begin(),
                                 order.begin() + static_cast<std::ptrdiff_t>(expected.reads)),
          "a raising command read the fields out of order", error.Message());
    return false;
  } catch (...) {
    Fail("the command raised something other than its four error kinds", "");
  }
  Check(expected.error_kind == nullptr, "the command succeeded where a step fails",
        expected.message);
  Check(fields.Reads() == std::vector<Field>{Field::Edit4, Field::Edit1, Field::Edit2},
        "the command did not read Edit4, Edit1, Edit2 once each in that order");
  Check(fields.Writes() == std::vector<Field>{Field::Edit4, Field::Edit2, Field::Edit3},
        "the command did not write Edit4, Edit2, Edit3 once each in that order");
  const auto& after = fields.Texts();
  Check(after[Index(Field::Edit1)] == texts[Index(Field::Edit1)], "the parameter text changed");
  Check(after[Index(Field::Edit4)] == expected.root, "the root text", after[Index(Field::Edit4)]);
  Check(after[Index(Field::Edit2)] == expected.counter, "the counter text",
        after[Index(Field::Edit2)]);
  Check(after[Index(Field::Edit3)] == expected.error, "the error text", after[Index(Field::Edit3)]);
  texts = after;
  return true;
}

}  // namespace
}  // namespace newton::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using newton::Field;
  using newton::fuzz::Index;
  FuzzedDataProvider provider(data, size);
  newton::fuzz::ChooseSeparator(provider.ConsumeIntegral<std::uint8_t>());
  std::array<std::string, newton::fuzz::kFieldCount> texts;
  texts[Index(Field::Edit4)] = provider.ConsumeRandomLengthString();
  texts[Index(Field::Edit1)] = provider.ConsumeRandomLengthString();
  texts[Index(Field::Edit2)] = provider.ConsumeRandomLengthString();
  texts[Index(Field::Edit3)] = provider.ConsumeRemainingBytesAsString();
  // A second press starts from the texts the first one wrote.
  if (newton::fuzz::Press(texts)) newton::fuzz::Press(texts);
  return 0;
}
