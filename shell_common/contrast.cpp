/*
 * Converts sRGB colours to WCAG relative luminance and contrast ratios, and finds a colour close
 * to a preferred one that reaches a required ratio. ReachingContrast blends the preferred colour
 * step by step toward black or white and tests each blend with ContrastRatio, which calls
 * RelativeLuminance.
 */
#include "shell_common/contrast.h"

#include <algorithm>
#include <cmath>

namespace newton {
namespace {

double Linear(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 255, so the result stays in 0..255; for example, 0 to 255 at step 128
// gives (32640 + 127) / 255 = 128.
std::uint8_t Mixed(std::uint8_t from, std::uint8_t to, int step) {
  // From `from` at step 0 to `to` at step 255, rounded to the nearest.
  const int mixed = (from * (255 - step) + to * step + 127) / 255;
  return static_cast<std::uint8_t>(mixed);
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReachingContrast(Rgb preferred, Rgb background, double ratio) {
  constexpr Rgb kBlack{0, 0, 0};
  constexpr Rgb kWhite{255, 255, 255};
  const Rgb pole =
      ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
  // Step 0 tests the preferred colour itself. Step 255 would give the pole exactly, and the pole
  // is what is returned after the loop.
  for (int step = 0; step < 255; ++step) {
    const Rgb mixed{Mixed(preferred.red, pole.red, step), Mixed(preferred.green, pole.green, step),
                    Mixed(preferred.blue, pole.blue, step)};
    if (ContrastRatio(mixed, background) >= ratio) return mixed;
  }
  return pole;
}

}  // namespace newton
