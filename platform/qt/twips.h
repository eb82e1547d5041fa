// Twips and the device-independent pixels of Qt: 1440 twips an inch, at the widget's logical
// DPI (15 twips a pixel at 96 DPI).
#pragma once

#include <QRect>
#include <QWidget>
#include <cmath>

#include "platform/form.h"

namespace form_qt {

inline float TwipsPerPixel(const QWidget& widget) {
  return 1440.0f / static_cast<float>(widget.logicalDpiX());
}

inline int ToPixels(const QWidget& widget, float twips) {
  return static_cast<int>(std::lround(twips / TwipsPerPixel(widget)));
}

inline float ToTwips(const QWidget& widget, int pixels) {
  return static_cast<float>(pixels) * TwipsPerPixel(widget);
}

// Both edges are rounded, rather than the width, so that controls whose edges line up in
// twips line up on the screen.
inline QRect ToPixels(const QWidget& widget, const form::Bounds& bounds) {
  const int left = ToPixels(widget, bounds.left);
  const int top = ToPixels(widget, bounds.top);
  return {left, top, ToPixels(widget, bounds.left + bounds.width) - left,
          ToPixels(widget, bounds.top + bounds.height) - top};
}

}  // namespace form_qt
