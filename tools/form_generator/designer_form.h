#pragma once

#include <string_view>

#include "shell_common/form_model.h"

namespace newton {

// Reads a form from the XML of a Qt Designer file (.ui) without Qt: the
// top-level QWidget's place and size, caption, font, background, and the
// dynamic properties PixelsPerInch and Color; each child's class (QLabel,
// QLineEdit, QPushButton), name, geometry, text and font, a label's buddy
// and text format, an edit's accessible name, length limit and read-only
// flag, a button's accessible name, default flags and OnClick handler; the
// tab stops.
//
// Whatever the description cannot carry into every window is refused, not
// passed over: an element, attribute or property the reader does not know,
// and a value no window can show (a label of rich text, a default button, a
// buddy that is not an edit, an edit whose accessible name is not its
// label's caption). Throws FormError, its message "FILE:LINE: what is
// wrong" with `file` and the line of the offending element, for that, for
// XML it cannot read and for a form that lacks what the windows need. The
// XML is read with pugixml, on the build machine only (form_generator and
// its tests), so designer_form.cpp is in no library a shipped program
// links.
FormDescription ReadDesignerForm(std::string_view xml, std::string_view file = "form.ui");

}  // namespace newton
