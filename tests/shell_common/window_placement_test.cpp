#include "shell_common/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace newton {
namespace {

struct PlacementCase {
  const char* name;
  ScreenRect designed;
  ScreenRect work_area;
  int left;  // where the frame is placed
  int top;

  friend void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }
};

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, MovesTheFrameTheLeastOntoTheWorkArea) {
  const PlacementCase& placement = GetParam();
  const ScreenRect placed = PlacedOnWorkArea(placement.designed, placement.work_area);
  EXPECT_EQ(placed, (ScreenRect{placement.left, placement.top, placement.designed.width,
                                placement.designed.height}));
}

// The form's frame, 696 x 480 at 269, 64, at the scales of common screens.
constexpr ScreenRect kAtScale1{269, 64, 696, 480};
constexpr ScreenRect kAtScale15{404, 96, 1044, 720};
constexpr ScreenRect kAtScale2{538, 128, 1392, 960};

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    testing::Values(
        PlacementCase{"FitsAt1On1920x1080", kAtScale1, {0, 0, 1920, 1080}, 269, 64},
        PlacementCase{"FitsAt1On1024x768", kAtScale1, {0, 0, 1024, 768}, 269, 64},
        PlacementCase{"FitsAt15On1920x1080", kAtScale15, {0, 0, 1920, 1080}, 404, 96},
        // 9 px past the right edge and 8 px past the bottom.
        PlacementCase{"At2On1920x1080", kAtScale2, {0, 0, 1920, 1080}, 528, 120},
        PlacementCase{"At2On1920x1080WithBottomPanel", kAtScale2, {0, 0, 1920, 1040}, 528, 80},
        PlacementCase{"JustFitsTheRightEdge", {1224, 64, 696, 480}, {0, 0, 1920, 1080}, 1224, 64},
        PlacementCase{
            "OnePixelPastTheRightEdge", {1225, 64, 696, 480}, {0, 0, 1920, 1080}, 1224, 64},
        PlacementCase{"At1On800x600", kAtScale1, {0, 0, 800, 600}, 104, 64},
        PlacementCase{"At1On640x480", kAtScale1, {0, 0, 640, 480}, 0, 0},
        PlacementCase{"TallerThanTheScreenOnly", kAtScale1, {0, 0, 1024, 400}, 269, 0},
        PlacementCase{"At2On800x600TopLeftWins", kAtScale2, {0, 0, 800, 600}, 0, 0},
        // A panel along the top or the left edge: the work area starts
        // after it.
        PlacementCase{"LeftOfAPanelOnTheLeft", kAtScale1, {300, 30, 1620, 1050}, 300, 64},
        PlacementCase{"BelowAPanelOnTheTop", {269, 10, 696, 480}, {0, 30, 1920, 1050}, 269, 30},
        PlacementCase{"LargerThanAnOffsetWorkArea", kAtScale2, {64, 32, 800, 568}, 64, 32},
        // A second screen, to the right of or above the first.
        PlacementCase{
            "OnASecondScreenToTheRight", {2000, 900, 696, 480}, {1920, 0, 1280, 1024}, 2000, 544},
        PlacementCase{"OnAScreenAbove", {-100, -2000, 696, 480}, {0, -1080, 1920, 1080}, 0, -1080},
        // Coordinates near the ends of int's range do not overflow.
        PlacementCase{
            "FarOff", {INT_MAX - 10, INT_MIN + 10, 696, 480}, {0, 0, 1920, 1080}, 1224, 0},
        PlacementCase{"WorkAreaAtTheEndOfTheRange",
                      {0, 0, 696, 480},
                      {INT_MAX - 1000, INT_MAX - 1000, 1000, 1000},
                      INT_MAX - 1000,
                      INT_MAX - 1000}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
