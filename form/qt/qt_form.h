// The form runtime on Qt Widgets: the form is a top-level QWidget whose client area is the
// widget itself; positions and sizes are twips (see qt_pixels.h).
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "form/basic_form.h"
#include "form/qt/qt_controls.h"

namespace form::qt {

class Form final : public QWidget, public BasicForm<Button> {
 public:
  Form();
  ~Form() override;

  void SetCaption(const std::string& caption) override;
  void SetBackColor(std::uint32_t rgb) override;
  void SetIcon(const std::string& icon) override;

  void PaintPicture(const form::PictureBox& source, const Bounds& destination,
                    const Bounds& source_part, RasterOp op) override;

  void Show() override { show(); }

  MsgBoxResult MsgBox(const std::string& prompt, MsgBoxStyle style,
                      const std::string& title) override;
  void Unload() override;

  // Whatever way the form is first shown, Load runs before it and the form is centred.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  float TwipsPerPixel() const override { return qt::TwipsPerPixel(*this); }
  PixelSize OuterPixelSize() const override;
  PixelSize ClientPixelSize() const override { return {width(), height()}; }
  void ResizeOuter(PixelSize size) override;
  // The drawing grows and shrinks with the client area; what it held stays where it was.
  void ResizeClient(PixelSize size) override;
  std::unique_ptr<BasicPictureBox> MakePictureBox(const std::string& name,
                                                  const std::string& picture,
                                                  const Bounds& bounds) override;
  std::unique_ptr<BasicLabel> MakeLabel(const std::string& name, const std::string& caption,
                                        const Bounds& bounds, bool word_wrap,
                                        const Font* font) override;
  std::unique_ptr<Button> MakeCommandButton(const std::string& name, const std::string& caption,
                                            const Bounds& bounds) override;
  void CentreOnScreen() override;

  // The border and caption bar around the client area, in pixels; nothing until the window
  // system has framed the form.
  QSize FrameExtent() const;
  void Centre();
  void DescribePicture(const std::string& description, const QRect& area);

  QColor back_color_ = Qt::white;
  // What has been drawn on the form, kept so that the form can repaint it.
  QImage drawing_;
  // Where a picture is drawn, for screen readers; made with the first picture drawn.
  QWidget* picture_area_ = nullptr;
  bool centred_with_frame_ = false;
};

}  // namespace form::qt
