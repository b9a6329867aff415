#pragma once

namespace newton {

// A rectangle on the screen in pixels: left and top edge, width and height.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a window's frame is placed on a screen whose work area (the screen
// less its panels and task bars) is `work_area`: at `designed`, the place it
// was designed at, wherever the whole frame fits the work area there.
// Otherwise the frame is moved, never resized, by the least amount that
// brings it whole into the work area; along an axis where the frame is
// larger than the work area its top or left edge goes to the work area's,
// so that the title bar and the top-left corner stay on the screen. Only
// the left and top of the result differ from `designed`.
//
// A window placed where it cannot be reached, its close button or title bar
// off the screen, cannot be moved or closed by the user; this rule keeps
// every window its user can see within reach.
ScreenRect PlacedOnWorkArea(const ScreenRect& designed, const ScreenRect& work_area);

}  // namespace newton
