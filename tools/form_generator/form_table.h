#pragma once

#include <string>
#include <string_view>

#include "shell_common/form_model.h"

namespace newton {

// The form as C++: a source file, written from `source`, that defines
// newton::FormDescription FUNCTION() returning `form`. Its string literals
// hold UTF-8 bytes that every compiler reads the same, whatever its source
// character set.
std::string FormTable(const FormDescription& form, std::string_view function,
                      std::string_view source);

}  // namespace newton
