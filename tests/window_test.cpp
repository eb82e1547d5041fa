// The real window on Qt: its buttons, keys and message boxes, against a real setup file.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "component_file/component_roster.h"
#include "form/qt/qt_form.h"
#include "main_window/frm_main.h"
#include "tests/support/posix_support.h"

namespace {

// A copy of what a message box showed, taken while it was up, so that tests can check it after the
// box has gone.
struct SeenBox {
  QString title;
  QString text;
  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;  // none of the four
  QStringList buttons;
  bool modal = false;
  QAccessible::Role role = QAccessible::NoRole;
};

using BoxAnswer = std::function<void(QDialog*)>;

// The key is captured by value because the answer runs later, from a timer. It is sent to the
// dialog itself, not to one of its buttons.
BoxAnswer PressKey(Qt::Key key) {
  return [key](QDialog* box) { QTest::keyClick(box, key); };
}

// Its close box: the window system asks it to close.
BoxAnswer CloseBox() {
  return [](QDialog* box) { box->close(); };
}

// Which of the message box icons the box shows, pixel for pixel.
QStyle::StandardPixmap IconOf(const QDialog& box) {
  // A box without an icon label gives SP_CustomBase, as does one whose picture matches none of the
  // four.
  const auto* icon = box.findChild<QLabel*>(QStringLiteral("icon"));
  if (!icon) return QStyle::SP_CustomBase;
  const QImage shown = icon->pixmap().toImage();
  for (const QStyle::StandardPixmap kind :
       {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical}) {
    // Asks the box's own style for the size, so that the candidate is rendered just as the box
    // would render it. Any difference in size would make the images unequal.
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    if (box.style()->standardIcon(kind, nullptr, &box).pixmap(size).toImage() == shown) return kind;
  }
  return QStyle::SP_CustomBase;
}

// Answers the message boxes that come up next, one answer each, noting what each box shows.
// Returns at once; the answers come from the event loop that the boxes run.
void AnswerBoxes(QList<BoxAnswer> answers, QList<SeenBox>* seen, int tries_left = 500) {
  // Ends the chain: each answered box calls this function again with one answer fewer.
  if (answers.isEmpty()) return;
  // The lambda copies the answers, and is mutable because it takes the first one off its copy.
  // `seen` is copied only as a pointer, so the list it points to must outlive the timers.
  QTimer::singleShot(10, [=]() mutable {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A box stays up for a moment after its answer; each box is answered once.
    if (!box || box->property("answered").toBool()) {
      // Tries again every 10 ms, so 500 tries wait about five seconds, then stops without a word.
      // The count starts afresh for each box.
      if (tries_left > 0) AnswerBoxes(answers, seen, tries_left - 1);
      return;
    }
    // Set before answering, so that a later timer which still finds this box up waits for the next
    // one and does not spend an answer on it.
    box->setProperty("answered", true);
    const auto* text = box->findChild<QLabel*>(QStringLiteral("text"));
    // The values follow the order of SeenBox's members. The empty braces stand for the buttons,
    // which are filled in below.
    SeenBox noted{box->windowTitle(), text ? text->text() : QString(),
                  IconOf(*box),       {},
                  box->isModal(),     QAccessible::queryAccessibleInterface(box)->role()};
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
      noted.buttons << button->text();
    }
    // Noted before the answer is given, since the answer may close the box.
    seen->append(noted);
    answers.takeFirst()(box);
    AnswerBoxes(answers, seen);
  });
}

// Qt Test uses one object for all the tests and calls init before and cleanup after each of them.
// Members therefore carry over unless those two reset them.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    // The file and the Windows directory are set up before the window is built, so that its
    // buttons work on this temporary copy.
    setup_file_ = *dir_ / "WINNT/inf/sysoc.inf";
    test_support::WriteFile(setup_file_, test_support::SampleSetupFile());
    windir_ = std::make_unique<test_support::ScopedWindir>(*dir_ / "WINNT");
    form_ = std::make_unique<form::qt::Form>();
    frm_main_ = std::make_unique<main_window::FrmMain>(*form_);
    form_->show();
    // Focus is only reported for an active window. Without this wait QApplication::focusWidget()
    // could still be null in the tests.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    seen_.clear();
  }

  void cleanup() {
    // Undone in the reverse order of init: frmMain refers to the form, and the directory goes
    // last, after everything that uses it.
    frm_main_.reset();
    form_.reset();
    windir_.reset();
    dir_.reset();
  }

  void startsWithCaptionButtonsAndFocus() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kelto! 2000"));
    QCOMPARE(Button("Command1")->text(), QStringLiteral("Kelto!できるようにする"));
    QCOMPARE(Button("Command2")->text(), QStringLiteral("通常の状態に戻す"));
    QCOMPARE(Button("Command3")->text(), QStringLiteral("終了"));
    QCOMPARE(QApplication::focusWidget(), Button("Command1"));
    for (const char* name : {"Command1", "Command2", "Command3"}) {
      QVERIFY(!Button(name)->isDefault());
    }
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  // A screen reader finds a window named as its caption, and the banner by the product's name.
  void screenReadersFindTheWindowAndTheBanner() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window);
    if (!window) return;  // for the analyser, which does not know that QVERIFY returns
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kelto! 2000"));
    QAccessibleInterface* banner = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
      // Looks only at direct children. Should several be graphics, the last one is kept.
      if (window->child(i)->role() == QAccessible::Graphic) banner = window->child(i);
    }
    QVERIFY(banner);
    if (!banner) return;
    QCOMPARE(banner->text(QAccessible::Name), QStringLiteral("Kelto! 2000"));
    QCOMPARE(banner->rect().size(), QSize(400, 90));
  }

  void tabGoesCommand1Command3Command2() {
    // Starts from Command1, which has the focus at first. The third Tab comes back to it, so the
    // order is seen to be a closed ring.
    for (const char* next : {"Command3", "Command2", "Command1"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), Button(next));
    }
  }

  void clickingMakesRemovableAndRestores() {
    const std::string original = test_support::SampleSetupFile();

    // The answers have to be queued before the click. The boxes run their own event loop inside
    // it, so code after the click would come too late to answer them.
    AnswerBoxes({PressKey(Qt::Key_Y), PressKey(Qt::Key_Return)}, &seen_);  // はい(&Y), OK
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    QTRY_COMPARE(seen_.size(), 2);
    const std::string shown = test_support::ReadFile(setup_file_);
    for (const std::string_view key : component_file::kComponentRoster) {
      // The line break in front makes the key start a line, so a longer key that merely ends in
      // the same letters does not count.
      QVERIFY(shown.find("\r\n" + std::string(key) + "=") != std::string::npos);
    }
    // The search is case-sensitive: the upper-case marks must be gone, while entries already
    // marked in lower case stay as they were.
    QCOMPARE(CountOf(shown, ",HIDE,"), 0);
    QCOMPARE(CountOf(shown, ",hide,"), CountOf(original, ",hide,"));

    QCOMPARE(seen_[0].title, QStringLiteral("Kelto! 2000"));
    QVERIFY(seen_[0].modal);
    QCOMPARE(seen_[0].role, QAccessible::AlertMessage);
    QCOMPARE(seen_[0].icon, QStyle::SP_MessageBoxQuestion);
    QCOMPARE(seen_[0].text, QStringLiteral("実行してもよろしいですか？\n"
                                           "ここで削除が実行されるわけではありません。"));
    QCOMPARE(seen_[0].buttons, (QStringList{"はい(&Y)", "いいえ(&N)"}));
    QCOMPARE(seen_[1].icon, QStyle::SP_MessageBoxInformation);
    QCOMPARE(seen_[1].buttons, QStringList{"OK"});
    QVERIFY(seen_[1].text.startsWith(QStringLiteral("完了しました。\n")));

    // Enter gives the default answer, Yes; Esc closes the completion box.
    AnswerBoxes({PressKey(Qt::Key_Return), PressKey(Qt::Key_Escape)}, &seen_);
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    // The list still holds the two boxes of the first click, so this click's boxes are numbers 2
    // and 3.
    QTRY_COMPARE(seen_.size(), 4);
    QVERIFY(seen_[2].text.contains(QStringLiteral("「Kelto!できるようにする」")));
    QVERIFY(seen_[3].text.endsWith(QStringLiteral("通常の状態に戻っているはずです。")));
    // Byte for byte: making removable and then restoring leaves no trace in the file.
    QCOMPARE(test_support::ReadFile(setup_file_), original);
  }

  void enterAtStartAsksAndEscapeOrTheCloseBoxAnswersNo() {
    for (const BoxAnswer& answer : {PressKey(Qt::Key_Escape), PressKey(Qt::Key_N), CloseBox()}) {
      seen_.clear();
      // The offscreen platform, having no window manager, does not hand activation back to
      // the window when a box closes.
      form_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
      QCOMPARE(QApplication::focusWidget(), Button("Command1"));
      AnswerBoxes({answer}, &seen_);
      // Return goes to the focused Command1 and presses it, so the question comes up without the
      // mouse.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTRY_COMPARE(seen_.size(), 1);
      QCOMPARE(seen_[0].icon, QStyle::SP_MessageBoxQuestion);
      QTest::qWait(50);
      QCOMPARE(seen_.size(), 1);  // no further box after No
      QCOMPARE(test_support::ReadFile(setup_file_), test_support::SampleSetupFile());
      QVERIFY(form_->isVisible());
    }
  }

  void escapeClosesTheWindow() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    QVERIFY(seen_.isEmpty());
  }

  void exitButtonClosesTheWindow() {
    // One Tab leads from Command1 to Command3, the exit button, and Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form_->isVisible());
  }

 private:
  // Never returns null: a wrong name ends the run, so callers use the result directly.
  QPushButton* Button(const char* name) const {
    auto* button = form_->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button) qFatal("no button %s", name);
    return button;
  }

  static int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    // Moves on by one character, not by the length of `part`, so matches that share a comma all
    // count: ",hide,hide," gives 2.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<test_support::ScopedWindir> windir_;
  std::unique_ptr<form::qt::Form> form_;
  std::unique_ptr<main_window::FrmMain> frm_main_;
  std::string setup_file_;
  // Filled by the timers of AnswerBoxes through a pointer, hence a member and not a local of one
  // test.
  QList<SeenBox> seen_;
};

}  // namespace

QTEST_MAIN(WindowTest)
#include "window_test.moc"
