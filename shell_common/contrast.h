#pragma once

#include <cstdint>

namespace newton {

// A colour as the screen shows it: sRGB, eight bits a channel.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The relative luminance of a colour, 0 for black to 1 for white, as the
// accessibility guidelines (WCAG 2) define it from the linearised sRGB
// channels.
double RelativeLuminance(Rgb colour);

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L1 the
// lighter one's luminance: 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb first, Rgb second);

// The least contrast a control's boundary needs against what surrounds it,
// and the least a text needs against its background.
inline constexpr double kBoundaryContrast = 3.0;
inline constexpr double kTextContrast = 4.5;

// `preferred` where it reaches `ratio` against `background`; otherwise the
// colour nearest to it, on the way from it to black or to white (whichever
// of the two contrasts more with the background), that reaches the ratio.
// Black or white reaches 4.58:1 against any colour, so any ratio up to that
// is reached.
Rgb ReachingContrast(Rgb preferred, Rgb background, double ratio);

}  // namespace newton
