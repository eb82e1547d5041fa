// The real window on Qt: its buttons, keys and message boxes, against a real setup file.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "component_file/component_roster.h"
#include "form/qt/qt_form.h"
#include "main_window/frm_main.h"
#include "tests/support/posix_support.h"

namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

using BoxAnswer = std::function<void(QMessageBox*)>;

BoxAnswer PressKey(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

// Its close box: the window system asks it to close.
BoxAnswer CloseBox() {
  return [](QMessageBox* box) { box->close(); };
}

// Answers the message boxes that come up next, one answer each, noting what each box shows.
// Returns at once; the answers come from the event loop that the boxes run.
void AnswerBoxes(QList<BoxAnswer> answers, QList<SeenBox>* seen, int tries_left = 500) {
  if (answers.isEmpty()) return;
  QTimer::singleShot(10, [=]() mutable {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box stays up for a moment after its answer; each box is answered once.
    if (!box || box->property("answered").toBool()) {
      if (tries_left > 0) AnswerBoxes(answers, seen, tries_left - 1);
      return;
    }
    box->setProperty("answered", true);
    SeenBox noted{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons()) noted.buttons << button->text();
    seen->append(noted);
    answers.takeFirst()(box);
    AnswerBoxes(answers, seen);
  });
}

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    setup_file_ = *dir_ / "WINNT/inf/sysoc.inf";
    test_support::WriteFile(setup_file_, test_support::SampleSetupFile());
    windir_ = std::make_unique<test_support::ScopedWindir>(*dir_ / "WINNT");
    form_ = std::make_unique<form::qt::Form>();
    frm_main_ = std::make_unique<main_window::FrmMain>(*form_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    seen_.clear();
  }

  void cleanup() {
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

  void tabGoesCommand1Command3Command2() {
    for (const char* next : {"Command3", "Command2", "Command1"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), Button(next));
    }
  }

  void clickingMakesRemovableAndRestores() {
    const std::string original = test_support::SampleSetupFile();

    AnswerBoxes({PressKey(Qt::Key_Y), PressKey(Qt::Key_Return)}, &seen_);  // はい(&Y), OK
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    QTRY_COMPARE(seen_.size(), 2);
    const std::string shown = test_support::ReadFile(setup_file_);
    for (const std::string_view key : component_file::kComponentRoster) {
      QVERIFY(shown.find("\r\n" + std::string(key) + "=") != std::string::npos);
    }
    QCOMPARE(CountOf(shown, ",HIDE,"), 0);
    QCOMPARE(CountOf(shown, ",hide,"), CountOf(original, ",hide,"));

    QCOMPARE(seen_[0].title, QStringLiteral("Kelto! 2000"));
    QCOMPARE(seen_[0].icon, QMessageBox::Question);
    QCOMPARE(seen_[0].text, QStringLiteral("実行してもよろしいですか？\n"
                                           "ここで削除が実行されるわけではありません。"));
    QCOMPARE(seen_[0].buttons, (QStringList{"はい(&Y)", "いいえ(&N)"}));
    QCOMPARE(seen_[1].icon, QMessageBox::Information);
    QCOMPARE(seen_[1].buttons, QStringList{"OK"});
    QVERIFY(seen_[1].text.startsWith(QStringLiteral("完了しました。\n")));

    // Enter gives the default answer, Yes; Esc closes the completion box.
    AnswerBoxes({PressKey(Qt::Key_Return), PressKey(Qt::Key_Escape)}, &seen_);
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    QTRY_COMPARE(seen_.size(), 4);
    QVERIFY(seen_[2].text.contains(QStringLiteral("「Kelto!できるようにする」")));
    QVERIFY(seen_[3].text.endsWith(QStringLiteral("通常の状態に戻っているはずです。")));
    QCOMPARE(test_support::ReadFile(setup_file_), original);
  }

  void enterAtStartAsksAndEscapeOrTheCloseBoxAnswersNo() {
    for (const BoxAnswer& answer : {PressKey(Qt::Key_Escape), CloseBox()}) {
      seen_.clear();
      // The offscreen platform, having no window manager, does not hand activation back to
      // the window when a box closes.
      form_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
      QCOMPARE(QApplication::focusWidget(), Button("Command1"));
      AnswerBoxes({answer}, &seen_);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTRY_COMPARE(seen_.size(), 1);
      QCOMPARE(seen_[0].icon, QMessageBox::Question);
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form_->isVisible());
  }

 private:
  QPushButton* Button(const char* name) const {
    auto* button = form_->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button) qFatal("no button %s", name);
    return button;
  }

  static int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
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
  QList<SeenBox> seen_;
};

}  // namespace

QTEST_MAIN(WindowTest)
#include "window_test.moc"
