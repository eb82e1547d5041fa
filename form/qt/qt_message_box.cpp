/*
 * Builds a dialog from an icon, a text and a row of buttons, and turns the way it closes into a
 * MsgBoxResult. The constructor does all the layout and fixes the text's width once through
 * TextWidth, so the box has its final size before Ask runs it. A box with one button keeps that
 * button in yes_ and leaves no_ null, and Ask and keyPressEvent tell the two kinds of box apart by
 * that null.
 */
#include "form/qt/qt_message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "form/qt/qt_controls.h"

namespace form::qt {
namespace {

QStyle::StandardPixmap IconOf(MsgBoxStyle style) {
  switch (style) {
    case MsgBoxStyle::kYesNoQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case MsgBoxStyle::kOkExclamation:
      return QStyle::SP_MessageBoxWarning;
    case MsgBoxStyle::kOkInformation:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

}  // namespace

MessageBox::MessageBox(QWidget* parent, const std::string& prompt, MsgBoxStyle box_style,
                       const std::string& title)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(title));
  // The form's font, as Windows gives a message box the same font as a form's controls.
  if (parent) setFont(parent->font());
  layout_ = new QGridLayout(this);
  // Holds the dialog at the layout's size hint: the user cannot resize it, and it follows the
  // width given to the text below.
  layout_->setSizeConstraint(QLayout::SetFixedSize);

  icon_ = new QLabel(this);
  icon_->setObjectName(QStringLiteral("icon"));
  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()->standardIcon(IconOf(box_style), nullptr, this).pixmap(icon_size));
  layout_->addWidget(icon_, 0, 0, Qt::AlignTop);

  text_ = new QLabel(FromWindowsText(prompt), this);
  text_->setObjectName(QStringLiteral("text"));
  // Markup in a prompt is shown as typed: Qt would otherwise guess, and could take a prompt with
  // tags in it for rich text.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  layout_->addWidget(text_, 0, 1);

  buttons_ = new QWidget(this);
  // Constructing the row on buttons_ installs it as that widget's layout, which AddButton relies
  // on to find it. The stretches before and after the buttons keep them centred.
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  if (box_style == MsgBoxStyle::kYesNoQuestion) {
    // The captions a Japanese Windows gives these buttons, whatever translations are
    // installed.
    yes_ = AddButton(QStringLiteral("はい(&Y)"));
    no_ = AddButton(QStringLiteral("いいえ(&N)"));
    yes_->setDefault(true);
    // Esc and the close box also end in reject, so they give the same answer as this button.
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
  } else {
    yes_ = AddButton(QStringLiteral("OK"));
    yes_->setDefault(true);
  }
  connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
  row->addStretch();
  layout_->addWidget(buttons_, 1, 0, 1, 2);

  // The style may change the label's font when it polishes it, so that has to happen before
  // TextWidth measures with text_->font().
  text_->ensurePolished();
  text_->setFixedWidth(TextWidth());
  setAccessibleName(windowTitle());
  setAccessibleDescription(text_->text());
}

QPushButton* MessageBox::AddButton(const QString& caption) {
  auto* button = new QPushButton(caption, buttons_);
  buttons_->layout()->addWidget(button);
  return button;
}

int MessageBox::TextWidth() const {
  const QFontMetrics metrics(text_->font());
  int longest = 0;
  for (const QString& line : text_->text().split(QLatin1Char('\n'))) {
    longest = std::max(longest, metrics.horizontalAdvance(line));
  }
  // A pixel more, so that rounding never breaks a line that fits.
  longest += 1;
  // The parent's screen is asked first, because the box has not been shown yet and will open over
  // its parent.
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) return longest;
  // What the box needs besides its text: its margins, the icon and the gap beside it, and a
  // frame as wide as the window's.
  const QMargins margins = layout_->contentsMargins();
  const int frame =
      parentWidget() ? parentWidget()->frameGeometry().width() - parentWidget()->width() : 0;
  const int beside = margins.left() + margins.right() + icon_->sizeHint().width() +
                     layout_->horizontalSpacing() + frame;
  // With a longest line of 2001, a screen 1920 wide and 100 taken beside the text, the width is
  // 1820 and word wrap breaks the line. The lower bound of 1 keeps the width positive on a very
  // narrow screen.
  return std::max(1, std::min(longest, screen->availableGeometry().width() - beside));
}

MsgBoxResult MessageBox::Ask() {
  const int answer = exec();
  if (no_) return answer == QDialog::Accepted ? MsgBoxResult::kYes : MsgBoxResult::kNo;
  return MsgBoxResult::kOk;
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
  // Going through click() sends the key down the same signal path as the mouse. With a modifier
  // held, or in a box with only OK, the key is left to QDialog, which handles Enter and Esc.
  if (event->modifiers() == Qt::NoModifier && no_) {
    if (event->key() == Qt::Key_Y) return yes_->click();
    if (event->key() == Qt::Key_N) return no_->click();
  }
  QDialog::keyPressEvent(event);
}

}  // namespace form::qt
