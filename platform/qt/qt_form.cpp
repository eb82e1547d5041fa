#include "platform/qt/qt_form.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

namespace form_qt {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Message box texts separate lines with CR LF, as on Windows; a Qt label wants LF alone.
QString MessageText(const std::string& text) {
  return FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// An event handler must not let an exception out into Qt's event loop.
void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (...) {
  }
}

}  // namespace

class QtForm::Button final : public form::CommandButton {
 public:
  explicit Button(QPushButton* widget) : widget_(widget) {
    QObject::connect(widget_, &QPushButton::clicked, widget_, [this] { RunHandler(click_); });
  }
  void SetClick(std::function<void()> handler) override { click_ = std::move(handler); }
  QPushButton* Widget() const { return widget_; }

 private:
  QPushButton* widget_;  // owned by the form, as its child
  std::function<void()> click_;
};

QtForm::QtForm() {
  // A fixed single border: caption and close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

QtForm::~QtForm() = default;

int QtForm::TwipsToPixels(float twips) const {
  return static_cast<int>(std::lround(twips * static_cast<float>(logicalDpiX()) / 1440.0f));
}

void QtForm::SetCaption(const std::string& caption) { setWindowTitle(FromUtf8(caption)); }

void QtForm::SetClientSize(float width, float height) {
  setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

form::CommandButton& QtForm::AddCommandButton(const std::string& name, const std::string& caption,
                                              const form::Bounds& bounds, bool cancel) {
  auto* widget = new QPushButton(FromUtf8(caption), this);
  widget->setObjectName(FromUtf8(name));
  // No button is the default one: Enter presses whichever button has the focus.
  widget->setAutoDefault(false);
  widget->setGeometry(TwipsToPixels(bounds.left), TwipsToPixels(bounds.top),
                      TwipsToPixels(bounds.width), TwipsToPixels(bounds.height));
  if (cancel) cancel_button_ = widget;
  buttons_.push_back(std::make_unique<Button>(widget));
  return *buttons_.back();
}

form::MsgBoxResult QtForm::MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                                  const std::string& title) {
  QMessageBox box(this);
  box.setWindowTitle(FromUtf8(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(MessageText(prompt));
  // The captions a Japanese Windows gives these buttons, whatever translations are installed.
  if (style == form::MsgBoxStyle::kYesNoQuestion) {
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? form::MsgBoxResult::kYes : form::MsgBoxResult::kNo;
  }
  box.setIcon(style == form::MsgBoxStyle::kOkExclamation ? QMessageBox::Warning
                                                         : QMessageBox::Information);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return form::MsgBoxResult::kOk;
}

void QtForm::Unload() { close(); }

void QtForm::keyPressEvent(QKeyEvent* event) {
  // A button that does not take a key passes it on to here.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
      focused->click();
      return;
    }
  }
  if (event->key() == Qt::Key_Escape && cancel_button_ && cancel_button_->isEnabled()) {
    cancel_button_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace form_qt
