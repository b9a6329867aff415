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

// The header that goes with it: FUNCTION's declaration, and the class
// template CLASSControls<Label, Edit, Button> (CLASS the form's class),
// whose members are the controls, each named as its control and of the
// type given for its kind, as the classes Qt's uic writes hold them. A
// window that names a control the form lacks does not compile.
// ForEachControl(visit) calls visit(name, kind, member) for each, in the
// order of the form file.
std::string FormHeader(const FormDescription& form, std::string_view function,
                       std::string_view source);

}  // namespace newton
