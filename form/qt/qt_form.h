// The form runtime on Qt Widgets: the form is a top-level QWidget whose client area is the
// widget itself; positions and sizes are twips (see qt_pixels.h).
#pragma once

#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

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
  // What has been drawn grows and shrinks with the client area: it stays where it was, and
  // what a smaller area cut off stays cut off.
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

  // A picture drawn on the form, kept so that the form can repaint it: the part `source` of
  // the box's picture drawn onto `destination`, of which the client area still holds `kept`.
  // Kept as what to draw rather than as a copy of the client area's pixels, which would hold
  // the whole window's worth of them for the banner's.
  struct DrawnPicture {
    const PictureBox* box;
    QRect destination;
    QRect source;
    QRect kept;
  };

  QColor back_color_ = Qt::white;
  // Drawn in this order; a new background colour clears them, as it clears a drawing.
  std::vector<DrawnPicture> drawn_;
  // Where a picture is drawn, for screen readers; made with the first picture drawn.
  QWidget* picture_area_ = nullptr;
  bool centred_with_frame_ = false;
};

}  // namespace form::qt
