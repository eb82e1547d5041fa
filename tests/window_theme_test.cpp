// The window under a real desktop theme, against the same window under Qt's default: run by
// window_theme_test.sh first with KELTO_THEME_MODE=reference, which keeps what the window
// looks like in KELTO_THEME_DIR, then with KELTO_THEME_MODE=compare under GTK's dark
// Adwaita and a large desktop font.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>

#include "form/qt/qt_form.h"
#include "main_window/frm_main.h"

namespace {

QString Dir() { return qEnvironmentVariable("KELTO_THEME_DIR"); }

// Whether the text in `area` of `image` is dark: of the pixels that are not white, a good
// share is dark (the rest are the edges of its strokes). Text in a light colour, as a dark
// theme gives it, has none.
bool InkIsDark(const QImage& image, const QRect& area) {
  int ink = 0;
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel(image.pixel(x, y));
      if (pixel.rgb() == qRgb(255, 255, 255)) continue;
      ++ink;
      if (pixel.lightness() < 96) ++dark;
    }
  }
  return ink > 0 && dark * 10 >= ink;
}

class WindowThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<form::qt::Form>();
    frm_main_ = std::make_unique<main_window::FrmMain>(*form_);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTest::qWait(100);
    shown_ = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown_.setDevicePixelRatio(1);
  }

  void looksAsUnderTheDefaultTheme() {
    if (qEnvironmentVariable("KELTO_THEME_MODE") == QStringLiteral("reference")) {
      QVERIFY(shown_.save(Dir() + QStringLiteral("/window.png")));
      return;
    }
    // The theme and the font are really the desktop's, or this would prove nothing.
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Cantarell"));

    const QImage reference(Dir() + QStringLiteral("/window.png"));
    QVERIFY(!reference.isNull());
    QCOMPARE(shown_.size(), reference.convertToFormat(QImage::Format_RGB32).size());
    const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    const QRect banner(0, 0, 400, 90);
    QCOMPARE(shown_.copy(banner), expected.copy(banner));
    for (const char* name : {"Label1", "Label2"}) {
      const QRect area = Widget(name)->geometry();
      QVERIFY2(shown_.copy(area) == expected.copy(area), name);
      // Dark text on the form's white.
      QVERIFY2(InkIsDark(shown_, area), name);
    }
  }

  // Each caption, as its font draws it, lies within the part of its button that holds text.
  void everyCaptionFitsItsButton() {
    for (const char* name : {"Command1", "Command2", "Command3"}) {
      auto* button = qobject_cast<QPushButton*>(Widget(name));
      QStyleOptionButton option;
      option.initFrom(button);
      const QRect contents =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const QRect ink = button->fontMetrics().boundingRect(button->text());
      QVERIFY2(ink.width() <= contents.width() && ink.height() <= contents.height(), name);
    }
  }

  void cleanup() {
    frm_main_.reset();
    form_.reset();
  }

 private:
  QWidget* Widget(const char* name) const {
    auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
  }

  std::unique_ptr<form::qt::Form> form_;
  std::unique_ptr<main_window::FrmMain> frm_main_;
  QImage shown_;
};

}  // namespace

QTEST_MAIN(WindowThemeTest)
#include "window_theme_test.moc"
