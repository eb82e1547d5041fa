/*
 * Places Qt child widgets from bounds given in twips. SetBounds passes a request through the
 * control's own Fit, stores the result and sets the widget's geometry in pixels. The constructors
 * call SetBounds in their own bodies, because a virtual call from the base constructor would not
 * reach the derived Fit.
 */
#include "platform/qt/qt_controls.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/twips.h"
#include "platform/run_handler.h"

namespace form_qt {

template <typename Interface>
void ChildControl<Interface>::SetBounds(const form::Bounds& bounds) {
  bounds_ = Fit(bounds);
  widget_->setGeometry(ToPixels(*widget_->parentWidget(), bounds_));
}

// The body of SetBounds is visible only here, so an interface used with the template must be
// instantiated here.
template class ChildControl<form::CommandButton>;
template class ChildControl<form::Label>;
template class ChildControl<form::PictureBox>;

QString FromWindowsText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QtButton::QtButton(QPushButton* widget, const form::Bounds& bounds) : ChildControl(widget, bounds) {
  // The handler is read at the click, so SetClick may set or replace it after construction.
  QObject::connect(widget, &QPushButton::clicked, widget, [this] { form::RunHandler(click_); });
  SetBounds(bounds);
}

QtLabel::QtLabel(QLabel* widget, const form::Bounds& bounds, bool word_wrap)
    : ChildControl(widget, bounds), label_(widget) {
  // Set before SetBounds, because Fit reads the wrapping to choose how to measure.
  label_->setWordWrap(word_wrap);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBounds(bounds);
}

void QtLabel::SetCaption(const std::string& caption) {
  label_->setText(FromWindowsText(caption));
  // The new text may need another size; left and top stay.
  SetBounds(GetBounds());
}

// Wrapped, the label keeps its width and takes the height its lines need at that width;
// on one line, it takes the size of its text.
form::Bounds QtLabel::Fit(const form::Bounds& bounds) const {
  const QWidget& form = *label_->parentWidget();
  label_->ensurePolished();  // the style may still change the font
  form::Bounds fitted = bounds;
  if (label_->wordWrap()) {
    fitted.height = ToTwips(form, label_->heightForWidth(ToPixels(form, bounds).width()));
  } else {
    const QSize size = label_->sizeHint();
    fitted.width = ToTwips(form, size.width());
    fitted.height = ToTwips(form, size.height());
  }
  return fitted;
}

QtPictureBox::QtPictureBox(QWidget* widget, const form::Bounds& bounds, QImage picture)
    : ChildControl(widget, bounds), picture_(std::move(picture)) {
  widget->hide();
  SetBounds(bounds);
}

form::Bounds QtPictureBox::Fit(const form::Bounds& bounds) const {
  if (picture_.isNull()) return bounds;
  const QWidget& form = *Widget()->parentWidget();
  return {bounds.left, bounds.top, ToTwips(form, picture_.width()),
          ToTwips(form, picture_.height())};
}

}  // namespace form_qt
