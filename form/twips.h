// Twips and pixels: 1440 twips an inch, so 15 twips a pixel at 96 DPI. Both bindings place
// controls through these, so that the same twips land on the same pixels.
#pragma once

#include <cmath>

#include "form/form.h"

namespace form {

inline float TwipsPerPixel(int dots_per_inch) {
  return 1440.0f / static_cast<float>(dots_per_inch);
}

inline int ToPixels(float twips, float twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

inline float ToTwips(int pixels, float twips_per_pixel) {
  return static_cast<float>(pixels) * twips_per_pixel;
}

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Both edges are rounded, rather than the width, so that controls whose edges line up in
// twips line up on the screen.
inline PixelRect ToPixels(const Bounds& bounds, float twips_per_pixel) {
  const int left = ToPixels(bounds.left, twips_per_pixel);
  const int top = ToPixels(bounds.top, twips_per_pixel);
  return {left, top, ToPixels(bounds.left + bounds.width, twips_per_pixel) - left,
          ToPixels(bounds.top + bounds.height, twips_per_pixel) - top};
}

}  // namespace form
