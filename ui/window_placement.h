#pragma once

#include <QPoint>
#include <QRect>

namespace newton {

// Where a window's frame, `frame` as designed (place and outer size), goes
// on the screen it opens on, the one that holds the frame's top-left corner
// (or the primary screen where none does): PlacedOnWorkArea's rule on that
// screen's available geometry, the screen less its panels. In Qt's
// device-independent pixels, as the window's own geometry is.
QPoint PlacedOnScreen(const QRect& frame);

}  // namespace newton
