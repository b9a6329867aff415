#pragma once

#include <string>
#include <string_view>

#include "shell_common/form_model.h"

namespace newton {

// The web page's markup: `page` with "@FORM_CAPTION@" replaced by the form's
// caption and "@FORM@" by the window, the main landmark: an element per
// control, named by the control, in the order Tab visits them (the headings
// first, each label before the edit it names), with its caption (marked
// English where it is), accessible name, an edit's length limit and
// read-only flag, and a button's click handler (data-onclick);
// the first label that names no edit is the heading, the first tab stop
// has the focus at start-up. No element has a style attribute: where each
// one goes is FormStyle's. Throws FormError for a form the page cannot
// show, std::runtime_error for a page that lacks a marker.
std::string FormPage(const FormDescription& form, std::string_view page);

// The page's stylesheet: `style` with "@FORM_STYLE@" replaced by a rule per
// control, by its id, placing it at its designed position and size in CSS
// pixels (a label at its position, sized to its caption), with its font,
// and one giving the window its size, colour and font. Throws as FormPage.
std::string FormStyle(const FormDescription& form, std::string_view style);

}  // namespace newton
