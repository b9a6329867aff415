/*
 * Places a window's designed frame on its monitor's work area.
 */
#include "win32/window_placement.h"

namespace newton {

POINT PlacedOnMonitor(const ScreenRect& frame) {
  HMONITOR monitor = MonitorFromPoint({frame.left, frame.top}, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // When no monitor or its information can be had, the frame keeps its designed top-left corner.
  if (monitor == nullptr || GetMonitorInfoW(monitor, &info) == 0) return {frame.left, frame.top};
  const RECT& work = info.rcWork;
  // The work area is passed as place and size, converted from edges.
  const ScreenRect placed = PlacedOnWorkArea(
      frame, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  return {placed.left, placed.top};
}

}  // namespace newton
