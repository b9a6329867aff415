#include "core/run_command.h"

#include <cstdint>

#include "core/field_text.h"
#include "core/newton_step.h"

namespace newton {

void RunCommand(FieldAccess& fields, const DecimalSeparator& separator) {
  const Extended x = TextToReal(fields.GetText(Field::Edit4), separator);
  const Extended a = TextToReal(fields.GetText(Field::Edit1), separator);
  const std::int32_t n = TextToInteger(fields.GetText(Field::Edit2));
  const Extended x_next = NewtonStep(x, a);
  const Extended residual = Residual(x_next, a);
  // The counter wraps: 2147483647 + 1 is -2147483648.
  const auto next_n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1U);

  // All three texts are formed before the first is written, so nothing that
  // can still go wrong comes between the writes.
  const std::string root_text = RealToText(x_next, separator);
  const std::string counter_text = IntegerToText(next_n);
  const std::string error_text = RealToText(residual, separator);
  fields.SetText(Field::Edit4, root_text);
  fields.SetText(Field::Edit2, counter_text);
  fields.SetText(Field::Edit3, error_text);
}

}  // namespace newton
