#include "shell_common/contrast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace newton {
namespace {

// Figures the accessibility guidelines and their checkers give.
TEST(ContrastRatio, MatchesTheGuidelinesFigures) {
  EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({90, 120, 30}, {90, 120, 30}), 1.0);
  // #767676 is the lightest grey that passes 4.5:1 on white, #777777 fails.
  EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.005);
  EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.005);
  // The channels weigh differently: pure green is far lighter than blue.
  EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-12);
  EXPECT_NEAR(RelativeLuminance({0, 0, 255}), 0.0722, 1e-12);
  // Below the sRGB curve's knee the channel is linear.
  EXPECT_NEAR(RelativeLuminance({10, 10, 10}), 10 / 255.0 / 12.92, 1e-15);
}

struct ReachCase {
  const char* name;
  Rgb preferred;
  Rgb background;
  double ratio;
  friend void PrintTo(const ReachCase& reach, std::ostream* out) { *out << reach.name; }
};

class ReachingContrastGives : public testing::TestWithParam<ReachCase> {};

// The colour reaches the ratio, and lies on the way from the preferred one
// to black or white: each channel moves the same way, none passes the pole.
TEST_P(ReachingContrastGives, TheNearestColourThatReachesTheRatio) {
  const ReachCase& reach = GetParam();
  const Rgb reached = ReachingContrast(reach.preferred, reach.background, reach.ratio);
  EXPECT_GE(ContrastRatio(reached, reach.background), reach.ratio);
  if (ContrastRatio(reach.preferred, reach.background) >= reach.ratio) {
    EXPECT_EQ(reached, reach.preferred);
    return;
  }
  const bool darker = RelativeLuminance(reached) < RelativeLuminance(reach.preferred);
  for (const auto& [from, to] : {std::pair{reach.preferred.red, reached.red},
                                 {reach.preferred.green, reached.green},
                                 {reach.preferred.blue, reached.blue}}) {
    EXPECT_TRUE(darker ? to <= from : to >= from);
  }
  // One step less towards the pole falls short: the colour is the nearest.
  const auto back = [darker](std::uint8_t channel, std::uint8_t preferred) {
    if (channel == preferred) return channel;
    return static_cast<std::uint8_t>(darker ? channel + 1 : channel - 1);
  };
  const Rgb nearer{back(reached.red, reach.preferred.red),
                   back(reached.green, reach.preferred.green),
                   back(reached.blue, reach.preferred.blue)};
  EXPECT_LT(ContrastRatio(nearer, reach.background), reach.ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, ReachingContrastGives,
    testing::Values(
        // Fusion's light palette: the field's border against the button face.
        ReachCase{"LightBorder", {0xa0, 0xa0, 0xa0}, {0xef, 0xef, 0xef}, kBoundaryContrast},
        // A dark scheme: base and button nearly equal.
        ReachCase{"DarkBorder", {0x2a, 0x2a, 0x2a}, {0x35, 0x35, 0x35}, kBoundaryContrast},
        ReachCase{"DarkBlueish", {0x23, 0x26, 0x29}, {0x31, 0x36, 0x3b}, kBoundaryContrast},
        // A black high-contrast palette, where the style's border is black.
        ReachCase{"BlackOnBlack", {0, 0, 0}, {0, 0, 0}, kBoundaryContrast},
        ReachCase{"WhiteOnWhite", {255, 255, 255}, {255, 255, 255}, kBoundaryContrast},
        // Already enough: kept.
        ReachCase{"HighContrastKept", {255, 255, 255}, {0, 0, 0}, kBoundaryContrast},
        ReachCase{"LightTextKept", {0, 0, 0}, {0xef, 0xef, 0xef}, kTextContrast},
        ReachCase{"PaleText", {0x99, 0x99, 0x99}, {0xff, 0xff, 0xff}, kTextContrast},
        ReachCase{"ColouredText", {0xff, 0x80, 0x00}, {0xff, 0xff, 0xe0}, kTextContrast},
        ReachCase{"MidGreyBackground", {0x77, 0x77, 0x77}, {0x76, 0x76, 0x76}, kTextContrast}),
    [](const testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
