#pragma once

#include <string>
#include <string_view>

#include "shell_common/form_model.h"

namespace newton {

// The web page's markup: `page` with "@FORM_CAPTION@" replaced by the form's
// caption and "@FORM@" by the window, an element per control, named by the
// control and placed at its designed position and size in CSS pixels (a
// label at its position, sized to its caption), with its caption, font, tab
// stop, accessible name and click handler (data-onclick). Throws FormError
// for a form the page cannot show, std::runtime_error for a page that lacks
// a marker.
std::string FormPage(const FormDescription& form, std::string_view page);

}  // namespace newton
