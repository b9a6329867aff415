#pragma once

#include <QWidget>

namespace newton {

// A form description holds the window as it was designed: fonts in points
// at the resolution of the designer's screen, and the window's colour by
// the name of a system colour. Qt's form compiler takes neither as meant, so
// the window applies them once the form has loaded. Both read dynamic
// properties of the form's top-level widget and throw FormError when one is
// missing or not understood.

// The form property that gives the resolution, in pixels per inch, at
// which the form was designed, e.g. PixelsPerInch = 96.
inline constexpr char kPixelsPerInchProperty[] = "PixelsPerInch";

// The form property that names the window's colour, e.g. Color = "clBtnFace".
inline constexpr char kColorProperty[] = "Color";

// The character height in pixels of a font of `point_size` points on a
// screen of `pixels_per_inch`, rounded to the nearest pixel: 8 points at 96
// pixels per inch are 11 pixels.
int DesignedPixelHeight(qreal point_size, int pixels_per_inch);

// Gives the form and every control with a font of its own that font at the
// pixel height it had at the designed resolution. The fonts then keep their
// designed size in pixels whatever resolution Qt believes the screen has;
// on a screen that Qt scales (QT_SCALE_FACTOR, a high-resolution display)
// those pixels are scaled with the rest of the window.
void ApplyDesignedFonts(QWidget& form);

// Fills the window's background with the system colour the form names.
// The colour is taken from the current palette, not stored as a value, so
// it is applied again whenever the application's palette changes.
void ApplyFormColor(QWidget& form);

}  // namespace newton
