#pragma once

#include <string>
#include <string_view>

#include "core/decimal_separator.h"

namespace newton {

// The four fields of the window, named by their controls.
enum class Field {
  Edit1,  // parameter A
  Edit2,  // iteration number n
  Edit3,  // error: the residual at the root
  Edit4,  // root: the current approximation x
};

// What the Run command needs of a window: a field's whole text, got and set.
class FieldAccess {
 public:
  FieldAccess() = default;
  FieldAccess(const FieldAccess&) = delete;
  FieldAccess& operator=(const FieldAccess&) = delete;
  virtual ~FieldAccess() = default;

  [[nodiscard]] virtual std::string GetText(Field field) const = 0;
  virtual void SetText(Field field, std::string_view text) = 0;
};

// One press of "Run": reads x from Edit4, A from Edit1 and n from Edit2 (in
// that order), computes the next Newton iterate and the residual at it, and
// writes the iterate to Edit4, n + 1 (wrapping at 32 bits) to Edit2 and the
// residual to Edit3. Any failure throws one of the errors of core/errors.h
// before a single field is written. Both reals are read and written with the
// given decimal separator, which the caller takes from the user's locale.
void RunCommand(FieldAccess& fields, const DecimalSeparator& separator);

}  // namespace newton
