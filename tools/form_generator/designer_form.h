#pragma once

#include <string_view>

#include "shell_common/form_model.h"

namespace newton {

// Reads a form from the XML of a Qt Designer file (.ui) without Qt: the
// top-level widget's place and size, caption, font, and the dynamic properties
// PixelsPerInch and Color; each child's class (QLabel, QLineEdit,
// QPushButton), name, geometry, text, font, accessible name and OnClick
// handler; the tab stops. Properties that only Qt uses are passed over.
// Throws FormError for XML it cannot read, for a widget of another class,
// and for a form that lacks what the windows need. The XML is read with
// pugixml, on the build machine only (form_generator and its tests), so
// designer_form.cpp is in no library that a shipped program links.
FormDescription ReadDesignerForm(std::string_view xml);

}  // namespace newton
