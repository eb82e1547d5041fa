/*
 * Keeps the bounds of the Win32 controls in twips and moves their windows to the matching pixels.
 * SetBounds stores what Fit makes of a request, then positions the window; a label's Fit measures
 * the text the window holds at that moment. A picture box has no window and only stores its fitted
 * bounds. The constructors call SetBounds last, once the members that Fit reads are set.
 */
#include "platform/win32/win32_controls.h"

#include "platform/run_handler.h"
#include "platform/twips.h"
#include "platform/win32/text_conversion.h"

namespace form_win32 {
namespace {

RECT ToRect(const form::PixelRect& pixels) {
  // A RECT holds edges, not sizes: left 10 and width 50 give right 60.
  return {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
}

}  // namespace

template <typename Interface>
void ChildControl<Interface>::SetBounds(const form::Bounds& bounds) {
  bounds_ = Fit(bounds);
  const form::PixelRect pixels = form::ToPixels(bounds_, twips_per_pixel_);
  SetWindowPos(window_, nullptr, pixels.left, pixels.top, pixels.width, pixels.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // A label shows the form through itself: what lies under its new place is drawn again.
  const RECT area = ToRect(pixels);
  RedrawWindow(GetParent(window_), &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The picture box implements its interface directly and needs no instantiation.
template class ChildControl<form::CommandButton>;
template class ChildControl<form::Label>;

Win32Button::Win32Button(HWND window, float twips_per_pixel, const form::Bounds& bounds)
    : ChildControl(window, twips_per_pixel) {
  SetBounds(bounds);
}

void Win32Button::Click() const { form::RunHandler(click_); }

Win32Label::Win32Label(HWND window, float twips_per_pixel, const form::Bounds& bounds,
                       bool word_wrap, HFONT font)
    : ChildControl(window, twips_per_pixel), word_wrap_(word_wrap), font_(font) {
  SetBounds(bounds);
}

void Win32Label::SetCaption(const std::string& caption) {
  // The text goes in before SetBounds, because Fit reads it back from the window.
  SetWindowTextW(Window(), platform::win32::Widen(caption).c_str());
  SetBounds(GetBounds());
}

// Measured as the label itself draws its text, with its font: wrapped at its width and
// growing downwards, or on one line.
form::Bounds Win32Label::Fit(const form::Bounds& bounds) const {
  const int length = GetWindowTextLengthW(Window());
  // One character more than the text, for the null that GetWindowTextW writes; the resize below
  // drops it.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(Window(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));

  const platform::win32::WindowDc dc(Window());
  if (!dc.Get()) return bounds;
  const platform::win32::Selection font(dc.Get(), font_);
  // With DT_CALCRECT, DrawTextW draws nothing: it takes the wrapping width from this rectangle and
  // writes the measured extent back.
  RECT area{0, 0, word_wrap_ ? form::ToPixels(bounds, TwipsPerPixel()).width : 0, 0};
  const UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (word_wrap_ ? DT_WORDBREAK : 0);
  if (DrawTextW(dc.Get(), text.c_str(), length, &area, format) == 0) return bounds;

  form::Bounds fitted = bounds;
  // Measuring can change the width even of wrapped text, so a wrapped label takes only the height
  // from it.
  if (!word_wrap_) fitted.width = form::ToTwips(area.right - area.left, TwipsPerPixel());
  fitted.height = form::ToTwips(area.bottom - area.top, TwipsPerPixel());
  return fitted;
}

Win32PictureBox::Win32PictureBox(platform::win32::Bitmap picture, const form::Bounds& bounds)
    : picture_(std::move(picture)) {
  BITMAP header{};
  if (picture_ && GetObjectW(picture_.get(), sizeof header, &header) == sizeof header) {
    // The height is stored without its sign, and before SetBounds, whose Fit turns the size into
    // twips.
    size_ = {header.bmWidth, header.bmHeight < 0 ? -header.bmHeight : header.bmHeight};
  }
  SetBounds(bounds);
}

form::Bounds Win32PictureBox::Fit(const form::Bounds& bounds) const {
  if (!picture_) return bounds;
  // A picture 32 pixels wide takes 32 * 15 = 480 twips, whatever the screen's DPI.
  return {bounds.left, bounds.top, form::ToTwips(size_.cx, kPictureTwipsPerPixel),
          form::ToTwips(size_.cy, kPictureTwipsPerPixel)};
}

}  // namespace form_win32
