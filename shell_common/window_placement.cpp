#include "shell_common/window_placement.h"

#include <algorithm>

namespace newton {
namespace {

// The start of a span of `length` that begins at `start`, moved the least
// that brings it within the span of `available` that begins at `area`; the
// area's start where the span is longer than it.
long long Within(long long start, long long length, long long area, long long available) {
  if (length >= available) return area;
  return std::clamp(start, area, area + available - length);
}

}  // namespace

ScreenRect PlacedOnWorkArea(const ScreenRect& designed, const ScreenRect& work_area) {
  // In a wider type: the sums of screen coordinates may pass int's range.
  ScreenRect placed = designed;
  placed.left =
      static_cast<int>(Within(designed.left, designed.width, work_area.left, work_area.width));
  placed.top =
      static_cast<int>(Within(designed.top, designed.height, work_area.top, work_area.height));
  return placed;
}

}  // namespace newton
