/*
 * Fits labels and picture boxes to their content, measured in pixels and given back in twips, and
 * hands a button's click to its handler.
 */
#include "form/basic_controls.h"

#include "form/run_handler.h"

namespace form {

void BasicButton::Click() const { RunHandler(click_); }

void BasicLabel::SetCaption(const std::string& caption) {
  ShowCaption(caption);
  SetBounds(GetBounds());
}

Bounds BasicLabel::Fit(const Bounds& bounds) const {
  const float twips_per_pixel = TwipsPerPixel();
  // With word wrap the given width is kept and limits the lines, so only the height follows the
  // text.
  const std::optional<int> wrap_width =
      word_wrap_ ? std::optional(ToPixels(bounds, twips_per_pixel).width) : std::nullopt;
  const std::optional<PixelSize> size = MeasureCaption(wrap_width);
  if (!size) return bounds;
  Bounds fitted = bounds;
  if (!word_wrap_) fitted.width = ToTwips(size->width, twips_per_pixel);
  fitted.height = ToTwips(size->height, twips_per_pixel);
  return fitted;
}

Bounds BasicPictureBox::Fit(const Bounds& bounds) const {
  const std::optional<PixelSize> size = PictureSize();
  if (!size) return bounds;
  // The corner stays put; at 15 twips per pixel, a side of 32 pixels becomes 480.
  return {bounds.left, bounds.top, ToTwips(size->width, TwipsPerPixel()),
          ToTwips(size->height, TwipsPerPixel())};
}

}  // namespace form
