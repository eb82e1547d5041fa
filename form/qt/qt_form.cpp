#include "form/qt/qt_form.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "form/qt/qt_accessibility.h"
#include "form/qt/qt_font.h"
#include "form/qt/qt_message_box.h"

namespace form::qt {
namespace {

// The program's pictures and icons, compiled in as Qt resources.
QString PicturePath(const std::string& name, const char* suffix = "") {
  return QStringLiteral(":/kelto2000/%1%2.bmp")
      .arg(QString::fromStdString(name), QLatin1String(suffix));
}
// Reads a picture in the format that Qt itself reads, and that its name says. Left to guess
// the format, Qt would first load each of its image plugins (GIF, JPEG, ICO, and the libraries
// they need) to ask it whether it reads the file.
QImage ReadImage(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}
// The icon at every size the desktop's icon theme has it, or else the Windows icon.
QIcon ProgramIcon(const std::string& name) {
  const QString icon_name = QString::fromStdString(name);
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) {
    const QString file = QStringLiteral(":/kelto2000/icons/%1-%2.png").arg(icon_name).arg(size);
    if (QFile::exists(file)) icon.addPixmap(QPixmap::fromImage(ReadImage(file, "png")));
  }
  return icon.isNull() ? QIcon(QStringLiteral(":/kelto2000/%1.ico").arg(icon_name)) : icon;
}

// The font that Windows gives a form's controls unless they name their own: the system's
// GUI font, on a Japanese Windows 2000 "MS UI Gothic" at 9 points. The form's own, so that
// captions fit the sizes they were designed for whatever the desktop's font.
const Font& DefaultGuiFont() {
  static const Font font{"MS UI Gothic", 9, 400, kShiftJisCharset};
  return font;
}

}  // namespace

Form::Form() {
  // A fixed single border: caption and close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(ToQFont(DefaultGuiFont()));
  InstallAccessibility();
}

Form::~Form() = default;

void Form::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void Form::SetBackColor(std::uint32_t rgb) {
  back_color_ = QColor::fromRgb(static_cast<QRgb>(rgb));
  drawn_.clear();
  update();
}

void Form::SetIcon(const std::string& icon) { setWindowIcon(ProgramIcon(icon)); }

std::unique_ptr<BasicPictureBox> Form::MakePictureBox(const std::string& name,
                                                      const std::string& picture,
                                                      const Bounds& bounds) {
  auto* widget = new QWidget(this);
  widget->setObjectName(QString::fromStdString(name));
  return std::make_unique<PictureBox>(
      widget, bounds, ReadImage(PicturePath(picture), "bmp"),
      [sharp = PicturePath(picture, "@2x")] { return ReadImage(sharp, "bmp"); });
}

std::unique_ptr<BasicLabel> Form::MakeLabel(const std::string& name, const std::string& caption,
                                            const Bounds& bounds, bool word_wrap,
                                            const Font* font) {
  auto* widget = new QLabel(FromWindowsText(caption), this);
  widget->setObjectName(QString::fromStdString(name));
  widget->setTextFormat(Qt::PlainText);
  if (font) widget->setFont(ToQFont(*font));
  // The form's colours are its own, as on Windows: black text on its white, whatever the
  // desktop's theme.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  widget->setPalette(palette);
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
  const QRect area(QPoint(0, 0), client);
  for (DrawnPicture& drawn : drawn_) drawn.kept &= area;
  std::erase_if(drawn_, [](const DrawnPicture& drawn) { return drawn.kept.isEmpty(); });
}

void Form::PaintPicture(const form::PictureBox& source, const Bounds& destination,
                        const Bounds& source_part, RasterOp op) {
  const auto* box = dynamic_cast<const PictureBox*>(&source);
  if (!box || box->Picture().isNull() || op != RasterOp::kSrcCopy) return;
  const QRect target = ToPixels(*this, destination);
  const QRect kept = target & rect();
  if (!kept.isEmpty()) {
    // A picture drawn over the whole of an earlier one leaves nothing of it to repaint.
    std::erase_if(drawn_, [&kept](const DrawnPicture& drawn) { return kept.contains(drawn.kept); });
    drawn_.push_back({box, target, ToPixels(*this, source_part), kept});
  }
  DescribePicture(box->Description(), target);
  update(kept);
}

// Screen readers find what the picture shows where it is drawn: an empty child, there for
// them alone.
void Form::DescribePicture(const std::string& description, const QRect& area) {
  if (description.empty()) return;
  if (!picture_area_) {
    picture_area_ = new QWidget(this);
    picture_area_->setObjectName(QStringLiteral("picture"));
    picture_area_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_area_->lower();
  }
  picture_area_->setAccessibleName(QString::fromStdString(description));
  picture_area_->setGeometry(area);
  picture_area_->show();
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
  painter.fillRect(event->rect(), back_color_);
  // In the screen's own pixels, so that a dense screen shows a sharp picture sharp.
  const qreal ratio = devicePixelRatioF();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const DrawnPicture& drawn : drawn_) {
    const QRect area = drawn.kept & event->rect();
    if (area.isEmpty()) continue;
    const QImage& picture = drawn.box->PictureFor(ratio);
    const qreal scale = picture.devicePixelRatio();
    painter.setClipRect(area);
    painter.drawImage(
        QRectF(drawn.destination), picture,
        QRectF(QPointF(drawn.source.topLeft()) * scale, QSizeF(drawn.source.size()) * scale));
  }
}

MsgBoxResult Form::MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) {
  MessageBox box(this, prompt, style, title);
  return box.Ask();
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
