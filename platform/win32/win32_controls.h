// The form's controls on Win32: buttons and labels are child windows of the form, the
// picture holder is no window at all (it is never visible). Each keeps its bounds in twips,
// as it was given them or as it sized itself, and sits at the nearest pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/form.h"
#include "platform/win32/handle.h"

namespace form_win32 {

template <typename Interface>
class ChildControl : public Interface {
 public:
  ChildControl(HWND window, float twips_per_pixel)
      : window_(window), twips_per_pixel_(twips_per_pixel) {}
  form::Bounds GetBounds() const override { return bounds_; }
  void SetBounds(const form::Bounds& bounds) override;
  HWND Window() const { return window_; }

 protected:
  // What a control that sizes itself makes of the bounds it is given.
  virtual form::Bounds Fit(const form::Bounds& bounds) const { return bounds; }
  float TwipsPerPixel() const { return twips_per_pixel_; }

 private:
  HWND window_;  // destroyed with the form's window
  float twips_per_pixel_;
  form::Bounds bounds_;
};

class Win32Button final : public ChildControl<form::CommandButton> {
 public:
  Win32Button(HWND window, float twips_per_pixel, const form::Bounds& bounds);
  void SetClick(std::function<void()> handler) override { click_ = std::move(handler); }
  void Click() const;

 private:
  std::function<void()> click_;
};

class Win32Label final : public ChildControl<form::Label> {
 public:
  // `font` belongs to the form and outlives the label.
  Win32Label(HWND window, float twips_per_pixel, const form::Bounds& bounds, bool word_wrap,
             HFONT font);
  void SetCaption(const std::string& caption) override;

 protected:
  form::Bounds Fit(const form::Bounds& bounds) const override;

 private:
  bool word_wrap_;
  HFONT font_;
};

// Pictures are made at 96 DPI: 15 twips a pixel on every screen, so that the picture keeps
// its place in the layout and is drawn to scale where the screen has more pixels an inch.
inline constexpr float kPictureTwipsPerPixel = 15.0f;

class Win32PictureBox final : public form::PictureBox {
 public:
  // Takes the size of `picture` unless it is null.
  Win32PictureBox(platform::win32::Bitmap picture, const form::Bounds& bounds);
  form::Bounds GetBounds() const override { return bounds_; }
  void SetBounds(const form::Bounds& bounds) override { bounds_ = Fit(bounds); }
  HBITMAP Picture() const { return picture_.get(); }

 private:
  form::Bounds Fit(const form::Bounds& bounds) const;

  platform::win32::Bitmap picture_;
  SIZE size_{0, 0};
  form::Bounds bounds_;
};

}  // namespace form_win32
