#pragma once

#include <QColor>
#include <QLineEdit>

namespace newton {

// The colour of an edit's boundary on a form of the colour `form`: the
// palette's dark shade `preferred` where it reaches the contrast a control's
// boundary needs against the form (kBoundaryContrast), else the nearest
// colour that does (ReachingContrast, shell_common/contrast.h).
QColor BoundaryColor(const QColor& preferred, const QColor& form);

// Draws a one-pixel boundary around `edit`, over what its style draws, in
// BoundaryColor of its palette's dark shade against its window's colour, so
// that the field stands out from the form in any palette: dark schemes,
// where the field's base and the form's button face are nearly equal, and
// high-contrast ones, where a style may draw no border at all. The colours
// are those of the palettes at the time it is painted.
void DrawBoundary(QLineEdit& edit);

}  // namespace newton
