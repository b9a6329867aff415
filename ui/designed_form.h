#pragma once

#include <QFont>
#include <QWidget>
#include <map>
#include <string>

#include "shell_common/form_model.h"

namespace newton {

// The Qt window's side of the form description (shell_common/form_model.h):
// Qt widgets for its controls, its fonts and its colour. The rules are the
// description's; these functions only map them to Qt.

// The designed font at the pixel height it has at the form's resolution
// (FontPixelHeight). The font then keeps its designed size in pixels
// whatever resolution Qt believes the screen has; on a screen that Qt scales
// (QT_SCALE_FACTOR, a high-resolution display) those pixels are scaled with
// the rest of the window.
QFont DesignedFontAt(const DesignedFont& font, int pixels_per_inch);

// Fills the window's background with the system colour, the one the form
// names (FormColor). The colour is taken from the current palette, not
// stored as a value, so it is to be applied again whenever the
// application's palette changes.
void ApplyFormColor(QWidget& window, SystemColor color);

// Makes `window` the form: its name, caption, place and size (the outer
// size, frame included, which the window fits once it is framed), its font
// and colour, and a child widget for each control, created in CreationOrder
// and named by the control, at its designed geometry (a label at its
// designed top-left corner, sized to its caption), with its caption, font,
// accessible name, focus (ControlFocus) and the label that names it as its
// buddy, an edit with its length limit and read-only flag. Returns the
// controls by name. Throws FormError for a form that gives no resolution or names a
// colour not known.
std::map<std::string, QWidget*> BuildDesignedForm(QWidget& window, const FormDescription& form);

}  // namespace newton
