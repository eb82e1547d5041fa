// The form's controls on Qt Widgets. Each keeps its bounds in twips, as it was given them or
// as it sized itself, and places its widget at the nearest pixels.
#pragma once

#include <QImage>
#include <functional>

#include "platform/form.h"

class QLabel;
class QPushButton;
class QWidget;

namespace form_qt {

template <typename Interface>
class ChildControl : public Interface {
 public:
  ChildControl(QWidget* widget, const form::Bounds& bounds) : widget_(widget), bounds_(bounds) {}
  form::Bounds GetBounds() const override { return bounds_; }
  void SetBounds(const form::Bounds& bounds) override;
  QWidget* Widget() const { return widget_; }

 protected:
  // What a control that sizes itself makes of the bounds it is given.
  virtual form::Bounds Fit(const form::Bounds& bounds) const { return bounds; }

 private:
  QWidget* widget_;  // owned by the form, as its child
  form::Bounds bounds_;
};

class QtButton final : public ChildControl<form::CommandButton> {
 public:
  QtButton(QPushButton* widget, const form::Bounds& bounds);
  void SetClick(std::function<void()> handler) override { click_ = std::move(handler); }

 private:
  std::function<void()> click_;
};

class QtLabel final : public ChildControl<form::Label> {
 public:
  QtLabel(QLabel* widget, const form::Bounds& bounds, bool word_wrap);
  void SetCaption(const std::string& caption) override;

 protected:
  form::Bounds Fit(const form::Bounds& bounds) const override;

 private:
  QLabel* label_;
};

class QtPictureBox final : public ChildControl<form::PictureBox> {
 public:
  // Takes the size of `picture` unless it is null.
  QtPictureBox(QWidget* widget, const form::Bounds& bounds, QImage picture);
  const QImage& Picture() const { return picture_; }

 protected:
  form::Bounds Fit(const form::Bounds& bounds) const override;

 private:
  QImage picture_;
};

// Turns the CR LF line breaks of the program's texts into the LF that Qt wants.
QString FromWindowsText(const std::string& text);

}  // namespace form_qt
