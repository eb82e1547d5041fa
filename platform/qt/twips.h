// Twips and the device-independent pixels of Qt, at the widget's logical DPI.
#pragma once

#include <QRect>
#include <QWidget>

#include "platform/twips.h"

namespace form_qt {

inline float TwipsPerPixel(const QWidget& widget) {
  return form::TwipsPerPixel(widget.logicalDpiX());
}

inline int ToPixels(const QWidget& widget, float twips) {
  return form::ToPixels(twips, TwipsPerPixel(widget));
}

inline float ToTwips(const QWidget& widget, int pixels) {
  return form::ToTwips(pixels, TwipsPerPixel(widget));
}

inline QRect ToPixels(const QWidget& widget, const form::Bounds& bounds) {
  const form::PixelRect rect = form::ToPixels(bounds, TwipsPerPixel(widget));
  return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace form_qt
