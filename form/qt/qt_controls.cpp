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
  SetBounds(bounds);
}

void Label::ShowCaption(const std::string& caption) { label_->setText(FromWindowsText(caption)); }

std::optional<PixelSize> Label::MeasureCaption(std::optional<int> wrap_width) const {
  label_->ensurePolished();  // the style may still change the font
  if (wrap_width) return PixelSize{*wrap_width, label_->heightForWidth(*wrap_width)};
  const QSize size = label_->sizeHint();
  return PixelSize{size.width(), size.height()};
}

PictureBox::PictureBox(QWidget* widget, const Bounds& bounds, QImage picture, QImage sharp)
    : WidgetControl(widget), picture_(std::move(picture)), sharp_(std::move(sharp)) {
  widget->hide();
  sharp_.setDevicePixelRatio(2);
  SetBounds(bounds);
}

const QImage& PictureBox::PictureFor(qreal device_pixel_ratio) const {
  return device_pixel_ratio >= 2 && !sharp_.isNull() ? sharp_ : picture_;
}

std::optional<PixelSize> PictureBox::PictureSize() const {
  if (picture_.isNull()) return std::nullopt;
  return PixelSize{picture_.width(), picture_.height()};
}

}  // namespace form::qt
