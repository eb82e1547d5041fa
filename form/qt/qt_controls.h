// The form's controls on Qt Widgets: each is a child widget of the form.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "form/basic_controls.h"
#include "form/qt/qt_pixels.h"

class QLabel;
class QPushButton;

namespace form::qt {

// A control whose window is a child widget of the form, at the pixels nearest its twips.
template <typename Basic>
class WidgetControl : public Basic {
 public:
  QWidget* Widget() const { return widget_; }

 protected:
  template <typename... BasicArguments>
  explicit WidgetControl(QWidget* widget, BasicArguments&&... arguments)
      : Basic(std::forward<BasicArguments>(arguments)...), widget_(widget) {}
  float TwipsPerPixel() const final { return qt::TwipsPerPixel(*widget_->parentWidget()); }
  void Place(const PixelRect& pixels) final { widget_->setGeometry(ToQRect(pixels)); }

 private:
  QWidget* widget_;  // owned by the form, as its child
};

class Button final : public WidgetControl<BasicButton> {
 public:
  Button(QPushButton* widget, const Bounds& bounds);
  QPushButton* PushButton() const;
};

class Label final : public WidgetControl<BasicLabel> {
 public:
  Label(QLabel* widget, const Bounds& bounds, bool word_wrap);

 protected:
  void ShowCaption(const std::string& caption) override;
  std::optional<PixelSize> MeasureCaption(std::optional<int> wrap_width) const override;

 private:
  QLabel* label_;
};

class PictureBox final : public WidgetControl<BasicPictureBox> {
 public:
  // Takes the size of `picture` unless it is null. `read_sharp` reads the same picture drawn
  // at twice the size, for screens of twice the pixel density, or gives a null image; it is
  // called once, when such a screen first needs it.
  PictureBox(QWidget* widget, const Bounds& bounds, QImage picture,
             std::function<QImage()> read_sharp);
  const QImage& Picture() const { return picture_; }
  // The picture to draw at `device_pixel_ratio`, with its own ratio set.
  const QImage& PictureFor(qreal device_pixel_ratio) const;

 protected:
  std::optional<PixelSize> PictureSize() const override;

 private:
  QImage picture_;
  std::function<QImage()> read_sharp_;
  mutable std::optional<QImage> sharp_;
};

// Turns the CR LF line breaks of the program's texts into the LF that Qt wants.
QString FromWindowsText(const std::string& text);

}  // namespace form::qt
