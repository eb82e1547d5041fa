// Twips and the device-independent pixels of Qt, at the widget's logical DPI.
#pragma once

#include <QRect>
#include <QWidget>

#include "form/twips.h"

namespace form::qt {

inline float TwipsPerPixel(const QWidget& widget) {
  return form::TwipsPerPixel(widget.logicalDpiX());
}

inline int ToPixels(const QWidget& widget, float twips) {
  return form::ToPixels(twips, TwipsPerPixel(widget));
}

inline float ToTwips(const QWidget& widget, int pixels) {
  return form::ToTwips(pixels, TwipsPerPixel(widget));
}

inline QRect ToQRect(const PixelRect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

inline QRect ToPixels(const QWidget& widget, const Bounds& bounds) {
  return ToQRect(form::ToPixels(bounds, TwipsPerPixel(widget)));
}

}  // namespace form::qt
