// The window's message boxes on a real X screen of the size the test runs on: each line of a
// box's text stays on one line wherever the screen has room for it, and the box stays on
// the screen. Run by CTest at 800 x 600 and 1280 x 1024, and at twice the scale.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "component_file/component_entry.h"
#include "component_file/component_roster.h"
#include "form/qt/qt_form.h"
#include "main_window/texts.h"

namespace {

namespace texts = main_window::texts;
using component_file::FailureCause;

struct BoxText {
  const char* name;
  std::string prompt;
  form::MsgBoxStyle style;
};

// Every kind of box the window shows, with the longest texts it can have.
std::vector<BoxText> Boxes() {
  const std::vector<std::string_view> roster(component_file::kComponentRoster.begin(),
                                             component_file::kComponentRoster.end());
  const std::string path = "/media/user/WIN2000/WINNT/inf/sysoc.inf";
  return {
      {"make removable", std::string(texts::kMakeRemovablePrompt),
       form::MsgBoxStyle::kYesNoQuestion},
      {"restore", std::string(texts::kRestorePrompt), form::MsgBoxStyle::kYesNoQuestion},
      {"made removable", std::string(texts::kMakeRemovableDone), form::MsgBoxStyle::kOkInformation},
      {"restored", std::string(texts::kRestoreDone), form::MsgBoxStyle::kOkInformation},
      {"not changed",
       texts::ComponentsNotChanged(
           roster, path,
           {FailureCause::kNoRight, FailureCause::kDiskFull, FailureCause::kBusy,
            FailureCause::kCutShort, FailureCause::kOther}),
       form::MsgBoxStyle::kOkExclamation},
      {"no Windows directory", texts::NoWindowsDirectory(), form::MsgBoxStyle::kOkExclamation},
      {"several", texts::SeveralWindowsDirectories({"/media/user/A/WINNT", "/media/user/B/WINNT"}),
       form::MsgBoxStyle::kOkExclamation},
      {"not found", texts::SetupFileNotFound(path), form::MsgBoxStyle::kOkExclamation},
  };
}

// What a box showed: the width of its text and how many lines Qt laid the text out on.
struct Shown {
  int text_width = 0;
  int lines = 0;
  QRect frame;
  QStringList authored;
  QFontMetrics metrics{QFont()};
};

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    form_.SetCaption("Kelto! 2000");
    form_.SetClientSize(6000, 3000);
    form_.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form_));
  }

  void eachLineStaysWholeWhereTheScreenHasRoom() {
    const QRect screen = form_.screen()->availableGeometry();
    for (const BoxText& box : Boxes()) {
      const Shown shown = Show(box);
      const QByteArray name = box.name;
      QVERIFY2(shown.lines > 0, name);
      QVERIFY2(screen.contains(shown.frame), name);
      bool all_fit = true;
      for (const QString& line : shown.authored) {
        all_fit &= shown.metrics.horizontalAdvance(line) <= shown.text_width;
      }
      if (all_fit) {
        QVERIFY2(shown.lines == shown.authored.size(),
                 qPrintable(name + ": " + QByteArray::number(shown.lines) + " lines of " +
                            QByteArray::number(shown.authored.size())));
      } else {
        // A line longer than the screen has room for: the box takes all the room there is.
        QVERIFY2(shown.lines > shown.authored.size(), name);
        QVERIFY2(shown.frame.width() >= screen.width() - 8, name);
      }
    }
  }

 private:
  // Opens the box, reads what it shows, and closes it.
  Shown Show(const BoxText& box) {
    Shown shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const auto* text = dialog->findChild<QLabel*>(QStringLiteral("text"));
      if (text) {
        shown.text_width = text->width();
        shown.metrics = text->fontMetrics();
        shown.authored = text->text().split(QLatin1Char('\n'));
        const QRect laid_out = shown.metrics.boundingRect(QRect(0, 0, text->width(), 100000),
                                                          Qt::TextWordWrap, text->text());
        shown.lines = qRound(static_cast<double>(laid_out.height()) / shown.metrics.lineSpacing());
      }
      shown.frame = dialog->frameGeometry();
      dialog->reject();
    });
    // A box that never came up would leave this waiting: the test's timeout ends it.
    form_.MsgBox(box.prompt, box.style, "Kelto! 2000");
    return shown;
  }

  form::qt::Form form_;
};

}  // namespace

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
