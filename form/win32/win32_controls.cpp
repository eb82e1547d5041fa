/*
 * Puts the form's controls on the screen through their child windows, and measures captions and
 * pictures in pixels. The constructors take windows and bitmaps that already exist and then apply
 * the bounds, while Place moves the child window.
 */
#include "form/win32/win32_controls.h"

#include "platform/win32/text_conversion.h"

namespace form::win32 {

template <typename Basic>
void WindowControl<Basic>::Place(const PixelRect& pixels) {
  SetWindowPos(window_, nullptr, pixels.left, pixels.top, pixels.width, pixels.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // A label shows the form through itself: what lies under its new place is drawn again.
  const RECT area = ToRect(pixels);
  RedrawWindow(GetParent(window_), &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Place is defined here and not in the header, so each base it is used with needs an instantiation
// here, or the program does not link.
template class WindowControl<BasicButton>;
template class WindowControl<BasicLabel>;

Button::Button(HWND window, float twips_per_pixel, const Bounds& bounds)
    : WindowControl(window, twips_per_pixel) {
  SetBounds(bounds);
}

Label::Label(HWND window, float twips_per_pixel, const Bounds& bounds, bool word_wrap, HFONT font)
    : WindowControl(window, twips_per_pixel, word_wrap), font_(font) {
  // Set in the body, when window, scale and font_ are in place for the overrides that use them.
  SetBounds(bounds);
}

void Label::ShowCaption(const std::string& caption) {
  SetWindowTextW(Window(), platform::win32::Widen(caption).c_str());
}

// Measured as the label itself draws its text, with its font.
std::optional<PixelSize> Label::MeasureCaption(std::optional<int> wrap_width) const {
  const int length = GetWindowTextLengthW(Window());
  // One character more for the terminator that GetWindowTextW writes: a caption of 5 needs a
  // buffer of 6, cut back to 5 afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(Window(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));

  const WindowDc dc(Window());
  if (!dc.Get()) return std::nullopt;
  // A fresh window DC has the system font selected, which would give the wrong size.
  const Selection font(dc.Get(), font_);
  RECT area{0, 0, wrap_width.value_or(0), 0};
  // DT_CALCRECT only measures. DT_NOPREFIX matches the SS_NOPREFIX style of the label, so an
  // ampersand counts as a character. Without a wrap width, lines end only at the caption's own
  // line breaks.
  const UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap_width ? DT_WORDBREAK : 0);
  if (DrawTextW(dc.Get(), text.c_str(), length, &area, format) == 0) return std::nullopt;
  return PixelSize{area.right - area.left, area.bottom - area.top};
}

PictureBox::PictureBox(BitmapHandle picture, const Bounds& bounds) : picture_(std::move(picture)) {
  SetBounds(bounds);
}

std::optional<PixelSize> PictureBox::PictureSize() const {
  BITMAP header{};
  if (!picture_ || GetObjectW(picture_.get(), sizeof header, &header) != sizeof header) {
    return std::nullopt;
  }
  // The height is taken without its sign, so -32 and 32 both give 32 rows.
  return PixelSize{header.bmWidth, header.bmHeight < 0 ? -header.bmHeight : header.bmHeight};
}

}  // namespace form::win32
