#include "form/qt/qt_form.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "form/qt/qt_font.h"

namespace form::qt {
namespace {

// The program's pictures and icons, compiled in as Qt resources.
QString PicturePath(const std::string& name) {
  return QStringLiteral(":/kelto2000/%1.bmp").arg(QString::fromStdString(name));
}
QString IconPath(const std::string& name) {
  return QStringLiteral(":/kelto2000/%1.ico").arg(QString::fromStdString(name));
}

}  // namespace

Form::Form() {
  // A fixed single border: caption and close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

Form::~Form() = default;

void Form::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void Form::SetBackColor(std::uint32_t rgb) {
  back_color_ = QColor::fromRgb(static_cast<QRgb>(rgb));
  drawing_.fill(back_color_);
  update();
}

void Form::SetIcon(const std::string& icon) { setWindowIcon(QIcon(IconPath(icon))); }

std::unique_ptr<BasicPictureBox> Form::MakePictureBox(const std::string& name,
                                                      const std::string& picture,
                                                      const Bounds& bounds) {
  auto* widget = new QWidget(this);
  widget->setObjectName(QString::fromStdString(name));
  return std::make_unique<PictureBox>(widget, bounds, QImage(PicturePath(picture)));
}

std::unique_ptr<BasicLabel> Form::MakeLabel(const std::string& name, const std::string& caption,
                                            const Bounds& bounds, bool word_wrap,
                                            const Font* font) {
  auto* widget = new QLabel(FromWindowsText(caption), this);
  widget->setObjectName(QString::fromStdString(name));
  widget->setTextFormat(Qt::PlainText);
  if (font) widget->setFont(ToQFont(*font));
  return std::make_unique<Label>(widget, bounds, word_wrap);
}

std::unique_ptr<Button> Form::MakeCommandButton(const std::string& name, const std::string& caption,
                                                const Bounds& bounds) {
  auto* widget = new QPushButton(QString::fromStdString(caption), this);
  widget->setObjectName(QString::fromStdString(name));
  // No button is the default one: Enter presses whichever button has the focus.
  widget->setAutoDefault(false);
  return std::make_unique<Button>(widget, bounds);
}

QSize Form::FrameExtent() const { return frameGeometry().size() - size(); }

PixelSize Form::OuterPixelSize() const {
  const QSize outer = size() + FrameExtent();
  return {outer.width(), outer.height()};
}

void Form::ResizeOuter(PixelSize size) {
  const QSize frame = FrameExtent();
  ResizeClient({size.width - frame.width(), size.height - frame.height()});
}

void Form::ResizeClient(PixelSize size) {
  const QSize client = QSize(size.width, size.height).expandedTo({0, 0});
  setFixedSize(client);
  QImage drawing(client, QImage::Format_RGB32);
  drawing.fill(back_color_);
  if (!drawing_.isNull()) {
    QPainter painter(&drawing);
    painter.drawImage(0, 0, drawing_);
  }
  drawing_ = std::move(drawing);
}

void Form::PaintPicture(const form::PictureBox& source, const Bounds& destination,
                        const Bounds& source_part, RasterOp op) {
  const auto* box = dynamic_cast<const PictureBox*>(&source);
  if (!box || box->Picture().isNull() || op != RasterOp::kSrcCopy) return;
  QPainter painter(&drawing_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(ToPixels(*this, destination), box->Picture(), ToPixels(*this, source_part));
  update();
}

void Form::setVisible(bool visible) {
  if (visible) LoadOnce();
  QWidget::setVisible(visible);
}

// The frame is known only once the window exists.
void Form::CentreOnScreen() {
  create();
  Centre();
}

// Centred with its frame. Some window systems tell the frame only once they have framed the
// shown window; until then the client area is what is centred, and the first paint with
// the frame known centres it again.
void Form::Centre() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
  centred_with_frame_ = !FrameExtent().isEmpty();
}

void Form::paintEvent(QPaintEvent* event) {
  if (!centred_with_frame_ && !FrameExtent().isEmpty()) {
    centred_with_frame_ = true;
    QTimer::singleShot(0, this, [this] { Centre(); });
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), drawing_, event->rect());
}

MsgBoxResult Form::MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) {
  QMessageBox box(this);
  box.setWindowTitle(QString::fromStdString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromWindowsText(prompt));
  // The captions a Japanese Windows gives these buttons, whatever translations are installed.
  if (style == MsgBoxStyle::kYesNoQuestion) {
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MsgBoxResult::kYes : MsgBoxResult::kNo;
  }
  box.setIcon(style == MsgBoxStyle::kOkExclamation ? QMessageBox::Warning
                                                   : QMessageBox::Information);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return MsgBoxResult::kOk;
}

void Form::Unload() { close(); }

void Form::keyPressEvent(QKeyEvent* event) {
  // A button that does not take a key passes it on to here.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
      focused->click();
      return;
    }
  }
  if (event->key() == Qt::Key_Escape && CancelButton() &&
      CancelButton()->PushButton()->isEnabled()) {
    CancelButton()->PushButton()->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace form::qt
