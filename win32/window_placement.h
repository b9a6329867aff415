#pragma once

#include <windows.h>

#include "shell_common/window_placement.h"

namespace newton {

// Where a window's frame, `frame` as designed (place and outer size, in
// pixels), goes on the monitor it opens on, the one that holds the frame's
// top-left corner or else the nearest: PlacedOnWorkArea's rule on that
// monitor's work area, the monitor less its task bars.
POINT PlacedOnMonitor(const ScreenRect& frame);

}  // namespace newton
