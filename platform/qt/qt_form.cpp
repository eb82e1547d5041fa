/*
 * Runs a form as a fixed-size Qt window. Controls are child widgets, each paired with an object in
 * controls_ that the caller gets by reference. PaintPicture draws into drawing_, an image as large
 * as the client area, and paintEvent copies the exposed part of it to the window. The first
 * showing runs the load handler and centres the window before it becomes visible. Width and Height
 * count the frame; ScaleWidth and ScaleHeight do not.
 */
#include "platform/qt/qt_form.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/twips.h"
#include "platform/run_handler.h"

namespace form_qt {
namespace {

// The program's pictures and icons, compiled in as Qt resources.
QString PicturePath(const std::string& name) {
  return QStringLiteral(":/kelto2000/%1.bmp").arg(QString::fromStdString(name));
}
QString IconPath(const std::string& name) {
  return QStringLiteral(":/kelto2000/%1.ico").arg(QString::fromStdString(name));
}

}  // namespace

QtForm::QtForm() {
  // A fixed single border: caption and close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

QtForm::~QtForm() = default;

void QtForm::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void QtForm::SetBackColor(std::uint32_t rgb) {
  // fromRgb ignores the top byte of the value, so the colour is opaque whatever that byte holds.
  back_color_ = QColor::fromRgb(static_cast<QRgb>(rgb));
  // This wipes what PaintPicture has drawn. Before the first SetClientSize the image is null and
  // the fill does nothing; SetClientPixels then applies the stored colour.
  drawing_.fill(back_color_);
  update();
}

void QtForm::SetIcon(const std::string& icon) { setWindowIcon(QIcon(IconPath(icon))); }

void QtForm::SetClientSize(float width, float height) {
  SetClientPixels({ToPixels(*this, width), ToPixels(*this, height)});
}

form::PictureBox& QtForm::AddPictureBox(const std::string& name, const std::string& picture,
                                        const form::Bounds& bounds) {
  auto* widget = new QWidget(this);
  widget->setObjectName(QString::fromStdString(name));
  // The form owns the widget and the vector owns the control. The control stays at its address
  // when the vector grows, so the returned reference remains valid. A picture that fails to load
  // is a null image: the box then keeps the bounds it was given.
  controls_.push_back(std::make_unique<QtPictureBox>(widget, bounds, QImage(PicturePath(picture))));
  return static_cast<form::PictureBox&>(*controls_.back());
}

form::Label& QtForm::AddLabel(const std::string& name, const std::string& caption,
                              const form::Bounds& bounds, bool word_wrap, const form::Font* font) {
  auto* widget = new QLabel(FromWindowsText(caption), this);
  widget->setObjectName(QString::fromStdString(name));
  // Otherwise Qt could take a caption that looks like markup for rich text.
  widget->setTextFormat(Qt::PlainText);
  // The font has to be set before the QtLabel is made, because its constructor measures the text.
  if (font) widget->setFont(ToQFont(*font));
  controls_.push_back(std::make_unique<QtLabel>(widget, bounds, word_wrap));
  return static_cast<form::Label&>(*controls_.back());
}

form::CommandButton& QtForm::AddCommandButton(const std::string& name, const std::string& caption,
                                              const form::Bounds& bounds, bool cancel) {
  auto* widget = new QPushButton(QString::fromStdString(caption), this);
  widget->setObjectName(QString::fromStdString(name));
  // No button is the default one: Enter presses whichever button has the focus.
  widget->setAutoDefault(false);
  // If several buttons are added with cancel set, Escape presses the last of them.
  if (cancel) cancel_button_ = widget;
  controls_.push_back(std::make_unique<QtButton>(widget, bounds));
  return static_cast<form::CommandButton&>(*controls_.back());
}

QSize QtForm::FrameExtent() const { return frameGeometry().size() - size(); }

float QtForm::Width() const { return ToTwips(*this, width() + FrameExtent().width()); }
float QtForm::Height() const { return ToTwips(*this, height() + FrameExtent().height()); }

void QtForm::SetWidth(float width) {
  // The given width includes the frame: 400 pixels with a frame of 6 leave 394 for the client
  // area. The height is passed on in pixels, so it takes no rounding through twips.
  SetClientPixels({ToPixels(*this, width) - FrameExtent().width(), height()});
}

void QtForm::SetHeight(float height) {
  SetClientPixels({width(), ToPixels(*this, height) - FrameExtent().height()});
}

float QtForm::ScaleWidth() const { return ToTwips(*this, width()); }
float QtForm::ScaleHeight() const { return ToTwips(*this, height()); }

// The drawing grows and shrinks with the client area; what it held stays where it was.
void QtForm::SetClientPixels(QSize size) {
  // A requested size smaller than the frame comes out negative and is raised to 0.
  size = size.expandedTo({0, 0});
  setFixedSize(size);
  QImage drawing(size, QImage::Format_RGB32);
  drawing.fill(back_color_);
  // The old drawing is copied at the top left. Shrinking loses what falls outside for good:
  // growing again shows the back colour there.
  if (!drawing_.isNull()) {
    QPainter painter(&drawing);
    painter.drawImage(0, 0, drawing_);
  }
  drawing_ = std::move(drawing);
}

void QtForm::PaintPicture(const form::PictureBox& source, const form::Bounds& destination,
                          const form::Bounds& source_part, form::RasterOp op) {
  const auto* box = dynamic_cast<const QtPictureBox*>(&source);
  // Only a plain copy from a loaded QtPictureBox is drawn; other requests leave the drawing as it
  // is.
  if (!box || box->Picture().isNull() || op != form::RasterOp::kSrcCopy) return;
  QPainter painter(&drawing_);
  // Source mode overwrites the old pixels instead of blending with them. Where the two rectangles
  // differ in size, drawImage scales: a part of 32 by 32 pixels fills a destination of 64 by 64.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(ToPixels(*this, destination), box->Picture(), ToPixels(*this, source_part));
  update();
}

void QtForm::setVisible(bool visible) {
  if (visible && !loaded_) {
    // Set before the handler runs, so that a show from inside it does not run it again.
    loaded_ = true;
    form::RunHandler(load_);
    // The load handler may change the size, so the native window is created and centred only after
    // it.
    create();
    CentreOnScreen();
  }
  QWidget::setVisible(visible);
}

// Centred with its frame. Some window systems tell the frame only once they have framed the
// shown window; until then the client area is what is centred, and the first paint with
// the frame known centres it again.
void QtForm::CentreOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  // move places the frame's corner, not the client area's. With 1920 by 1040 pixels available from
  // 0, 0, a frame of 400 by 300 goes to 760, 370.
  move(frame.topLeft());
  centred_with_frame_ = !FrameExtent().isEmpty();
}

void QtForm::paintEvent(QPaintEvent* event) {
  if (!centred_with_frame_ && !FrameExtent().isEmpty()) {
    centred_with_frame_ = true;
    // The move waits for the event loop, so the window is not moved in the middle of painting. The
    // flag is already set, so further paints queue no second move.
    QTimer::singleShot(0, this, [this] { CentreOnScreen(); });
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), drawing_, event->rect());
}

form::MsgBoxResult QtForm::MsgBox(const std::string& prompt, form::MsgBoxStyle style,
                                  const std::string& title) {
  QMessageBox box(this);
  box.setWindowTitle(QString::fromStdString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromWindowsText(prompt));
  // The captions a Japanese Windows gives these buttons, whatever translations are installed.
  if (style == form::MsgBoxStyle::kYesNoQuestion) {
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape and the close box count as this button, so dismissing the question answers No.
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

// Closing hides the form without deleting it. When it is the last visible window, Qt by default
// also ends app.exec.
void QtForm::Unload() { close(); }

void QtForm::keyPressEvent(QKeyEvent* event) {
  // A button that does not take a key passes it on to here.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the numeric keypad arrives with KeypadModifier, which is masked out here. Enter with
  // Shift, Ctrl or Alt presses nothing here and goes on to QWidget.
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
