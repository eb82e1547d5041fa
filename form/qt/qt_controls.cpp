/*
 * Wraps each child widget in a control and then sizes it through SetBounds, which goes through
 * Fit, and so through the measuring methods here, before the widget is placed. A caption's size
 * comes from the QLabel itself, a picture's from its pixels.
 */
#include "form/qt/qt_controls.h"

#include <QLabel>
#include <QPushButton>

namespace form::qt {

QString FromWindowsText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Button::Button(QPushButton* widget, const Bounds& bounds) : WidgetControl(widget) {
  QObject::connect(widget, &QPushButton::clicked, widget, [this] { Click(); });
  SetBounds(bounds);
}

QPushButton* Button::PushButton() const { return static_cast<QPushButton*>(Widget()); }

Label::Label(QLabel* widget, const Bounds& bounds, bool word_wrap)
    : WidgetControl(widget, word_wrap), label_(widget) {
  label_->setWordWrap(word_wrap);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Comes last because sizing calls MeasureCaption, which needs label_ and the wrapping already
  // set; from a base constructor the call could not reach this override.
  SetBounds(bounds);
}

void Label::ShowCaption(const std::string& caption) { label_->setText(FromWindowsText(caption)); }

std::optional<PixelSize> Label::MeasureCaption(std::optional<int> wrap_width) const {
  label_->ensurePolished();  // the style may still change the font
  if (wrap_width) return PixelSize{*wrap_width, label_->heightForWidth(*wrap_width)};
  const QSize size = label_->sizeHint();
  return PixelSize{size.width(), size.height()};
}

PictureBox::PictureBox(QWidget* widget, const Bounds& bounds, QImage picture,
                       std::function<QImage()> read_sharp)
    : WidgetControl(widget), picture_(std::move(picture)), read_sharp_(std::move(read_sharp)) {
  widget->hide();
  SetBounds(bounds);
}

// The sharp picture is read only where it is drawn: a screen of the usual density never needs
// the four times as many pixels.
const QImage& PictureBox::PictureFor(qreal device_pixel_ratio) const {
  if (device_pixel_ratio < 2) return picture_;
  // Filled even when the read gives a null image, so a missing sharp picture is tried once and
  // picture_ serves from then on. A ratio of 1.5 never gets here; 2 and 3 both get the
  // double-sized picture.
  if (!sharp_) {
    sharp_ = read_sharp_ ? read_sharp_() : QImage();
    sharp_->setDevicePixelRatio(2);
  }
  return sharp_->isNull() ? picture_ : *sharp_;
}

std::optional<PixelSize> PictureBox::PictureSize() const {
  if (picture_.isNull()) return std::nullopt;
  return PixelSize{picture_.width(), picture_.height()};
}

}  // namespace form::qt
