// The form runtime on Qt Widgets: the form is a top-level QWidget whose client area is the
// widget itself; positions and sizes are twips (see twips.h).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/form.h"

class QPushButton;

namespace form_qt {

class QtForm final : public QWidget, public form::Form {
 public:
  QtForm();
  ~QtForm() override;

  void SetCaption(const std::string& caption) override;
  void SetBackColor(std::uint32_t rgb) override;
  void SetIcon(const std::string& icon) override;
  void SetClientSize(float width, float height) override;

  form::PictureBox& AddPictureBox(const std::string& name, const std::string& picture,
                                  const form::Bounds& bounds) override;
  form::Label& AddLabel(const std::string& name, const std::string& caption,
                        const form::Bounds& bounds, bool word_wrap,
                        const form::Font* font) override;
  form::CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                        const form::Bounds& bounds, bool cancel) override;

  float Width() const override;
  float Height() const override;
  void SetWidth(float width) override;
  void SetHeight(float height) override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;

  void PaintPicture(const form::PictureBox& source, const form::Bounds& destination,
                    const form::Bounds& source_part, form::RasterOp op) override;

  void SetLoad(std::function<void()> handler) override { load_ = std::move(handler); }
  void Show() override { show(); }

  form::MsgBoxResult MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                            const std::string& title) override;
  void Unload() override;

  // Whatever way the form is first shown, Load runs before it and the form is centred.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The border and caption bar around the client area, in pixels; nothing until the window
  // system has framed the form.
  QSize FrameExtent() const;
  void SetClientPixels(QSize size);
  void CentreOnScreen();

  std::vector<std::unique_ptr<form::Control>> controls_;
  QPushButton* cancel_button_ = nullptr;
  QColor back_color_ = Qt::white;
  // What has been drawn on the form, kept so that the form can repaint it.
  QImage drawing_;
  std::function<void()> load_;
  bool loaded_ = false;
  bool centred_with_frame_ = false;
};

}  // namespace form_qt
