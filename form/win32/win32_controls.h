// The form's controls on Win32: buttons and labels are child windows of the form, the
// picture holder is no window at all (it is never visible).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "form/basic_controls.h"
#include "form/win32/gdi.h"

namespace form::win32 {

inline RECT ToRect(const PixelRect& pixels) {
  return {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
}

// A control whose window is a child window of the form, at the pixels nearest its twips.
template <typename Basic>
class WindowControl : public Basic {
 public:
  HWND Window() const { return window_; }

 protected:
  template <typename... BasicArguments>
  WindowControl(HWND window, float twips_per_pixel, BasicArguments&&... arguments)
      : Basic(std::forward<BasicArguments>(arguments)...),
        window_(window),
        twips_per_pixel_(twips_per_pixel) {}
  float TwipsPerPixel() const final { return twips_per_pixel_; }
  void Place(const PixelRect& pixels) final;

 private:
  HWND window_;  // destroyed with the form's window
  float twips_per_pixel_;
};

class Button final : public WindowControl<BasicButton> {
 public:
  Button(HWND window, float twips_per_pixel, const Bounds& bounds);
};

class Label final : public WindowControl<BasicLabel> {
 public:
  // `font` belongs to the form and outlives the label.
  Label(HWND window, float twips_per_pixel, const Bounds& bounds, bool word_wrap, HFONT font);

 protected:
  void ShowCaption(const std::string& caption) override;
  std::optional<PixelSize> MeasureCaption(std::optional<int> wrap_width) const override;

 private:
  HFONT font_;
};

// Pictures are made at 96 DPI: 15 twips a pixel on every screen, so that the picture keeps
// its place in the layout and is drawn to scale where the screen has more pixels an inch.
inline constexpr float kPictureTwipsPerPixel = 15.0f;

class PictureBox final : public BasicPictureBox {
 public:
  // Takes the size of `picture` unless it is null.
  PictureBox(BitmapHandle picture, const Bounds& bounds);
  HBITMAP Picture() const { return picture_.get(); }

 protected:
  float TwipsPerPixel() const override { return kPictureTwipsPerPixel; }
  void Place(const PixelRect& /*pixels*/) override {}
  std::optional<PixelSize> PictureSize() const override;

 private:
  BitmapHandle picture_;
};

}  // namespace form::win32
