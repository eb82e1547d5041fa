// The real window on Qt after Load: its size, the layout below the banner, the banner's
// pixels, the font's effect, the icon. Runs at any QT_SCALE_FACTOR: the layout is in
// device-independent pixels.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>
#include <memory>

#include "form/qt/qt_font.h"
#include "form/qt/qt_form.h"
#include "main_window/frm_main.h"
#include "main_window/texts.h"
#include "main_window/version.h"

namespace {

// The window and its frmMain, built and shown; `before_load` may change it first.
struct Window {
  // Builds the controls first, lets `before_load` alter them, and only then calls Show, so the
  // layout is worked out from the altered controls. The default is an empty std::function, which
  // the test below skips.
  explicit Window(const std::function<void(form::qt::Form&)>& before_load = {})
      : form(std::make_unique<form::qt::Form>()),
        frm_main(std::make_unique<main_window::FrmMain>(*form)) {
    if (before_load) before_load(*form);
    form->Show();
  }
  // The rectangle is relative to the control's parent, in device-independent pixels. An unknown
  // name ends the whole run through qFatal, so callers get a real rectangle or nothing.
  QRect Geometry(const char* name) const {
    auto* child = form->findChild<QWidget*>(QString::fromLatin1(name));
    if (!child) qFatal("no control %s", name);
    return child->geometry();
  }
  // Gives null when no QLabel has that name, even if another kind of control does.
  QLabel* Label(const char* name) const {
    return form->findChild<QLabel*>(QString::fromLatin1(name));
  }
  // Must stay declared before frm_main: members are initialised in this order, and FrmMain's
  // constructor is given *form. Destruction runs the other way, so frm_main goes while its form
  // still exists.
  std::unique_ptr<form::qt::Form> form;
  std::unique_ptr<main_window::FrmMain> frm_main;
};

// A resource that cannot be read gives a null image, not an error, which is why the width test
// checks isNull before it relies on the size.
QImage Banner() { return QImage(QStringLiteral(":/kelto2000/banner.bmp")); }

// Twips as the window's pixels (15 twips a pixel at 96 DPI).
double Px(const QWidget& widget, double twips) { return twips * widget.logicalDpiX() / 1440.0; }

// Edges are placed at the nearest pixel, so a distance in twips is met within one pixel.
#define EXPECT_NEAR_PX(actual, expected)                                                         \
  do {                                                                                           \
    const double actual_ = (actual), expected_ = (expected);                                     \
    QVERIFY2(std::abs(actual_ - expected_) <= 1.0, qPrintable(QStringLiteral("%1 is %2, not %3") \
                                                                  .arg(QStringLiteral(#actual))  \
                                                                  .arg(actual_)                  \
                                                                  .arg(expected_)));             \
  } while (false)

// Qt Test runs each private slot as a test. Each test that needs a window builds its own on the
// stack, so no state passes from one test to the next.
class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once before the other tests and skips them all if it fails, so a scale
  // factor that was not taken up does not show as a string of layout failures. With the variable
  // unset, a factor of 1 is expected.
  void initTestCase() {
    // The factor the environment asks for is the one in use.
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    Window window;
    QCOMPARE(window.form->devicePixelRatioF(), factor);
  }

  void clientAreaIsAsWideAsTheBanner() {
    Window window;
    QVERIFY(!Banner().isNull());
    QCOMPARE(Banner().size(), QSize(400, 90));
    QCOMPARE(window.form->width(), Banner().width());
    // The same width in twips: 400 pixels at 15 twips each are 6000.
    QCOMPARE(window.form->ScaleWidth(), 6000.0f);
    QCOMPARE(window.form->minimumSize(), window.form->maximumSize());  // a fixed border
  }

  void layoutBelowTheBannerKeepsItsDistances() {
    Window window;
    const QWidget& form = *window.form;
    const QRect label1 = window.Geometry("Label1");
    const QRect label2 = window.Geometry("Label2");
    const QRect command1 = window.Geometry("Command1");
    const QRect command2 = window.Geometry("Command2");
    const QRect command3 = window.Geometry("Command3");
    const int right = form.width();
    const int banner_height = Banner().height();

    // 100 twips are 6.67 pixels at 96 DPI, so a left edge at 6 or 7 passes. The check inside the
    // macro returns from the test when it fails, so later distances are then not looked at.
    EXPECT_NEAR_PX(label1.left(), Px(form, 100));
    EXPECT_NEAR_PX(label1.top(), banner_height + Px(form, 100));
    // Uses x() + width() because QRect::right() is one less than the true edge, being the last
    // column inside the rectangle. The bottom edges below are formed the same way.
    EXPECT_NEAR_PX(label1.x() + label1.width(), right - Px(form, 100));
    for (const QRect& button : {command1, command2, command3}) {
      // Measured from where Label1 really ends, not from a fixed position, because its height
      // depends on the font in use.
      EXPECT_NEAR_PX(button.top(), label1.y() + label1.height() + Px(form, 100));
      EXPECT_NEAR_PX(button.height(), Px(form, 495));
    }
    EXPECT_NEAR_PX(command1.width(), Px(form, 2055));
    EXPECT_NEAR_PX(command2.width(), Px(form, 1695));
    EXPECT_NEAR_PX(command3.width(), Px(form, 1215));
    // The buttons are chained leftwards from the window's right edge. At 96 DPI, Command3 ends at
    // 400 - 13.33 = 386.67 and, being 81 wide, starts near 305.67. Command2, 113 wide, then starts
    // near 179.33, and Command1, 137 wide, near 29.
    EXPECT_NEAR_PX(command3.x() + command3.width(), right - Px(form, 200));
    EXPECT_NEAR_PX(command3.x() - (command2.x() + command2.width()), Px(form, 200));
    EXPECT_NEAR_PX(command2.x() - (command1.x() + command1.width()), Px(form, 200));
    EXPECT_NEAR_PX(label2.x() + label2.width(), right - Px(form, 200));
    EXPECT_NEAR_PX(label2.top(), command1.y() + command1.height() + Px(form, 200));
    // The window's height follows from Label2's lower edge, so the whole column, from banner to
    // bottom edge, is tied together by these checks.
    EXPECT_NEAR_PX(form.height(), label2.y() + label2.height() + Px(form, 50));

    // The screen's centre is the window's.
    const QPoint centre = form.screen()->availableGeometry().center();
    // frameGeometry takes in the title bar and borders, so it is the whole window that is centred,
    // within the part of the screen that panels and taskbars leave free.
    EXPECT_NEAR_PX(form.frameGeometry().center().x(), centre.x());
    EXPECT_NEAR_PX(form.frameGeometry().center().y(), centre.y());
  }

  void nothingIsCutOff() {
    Window window;
    const QRect client = window.form->rect();
    for (const char* name : {"Label1", "Label2", "Command1", "Command2", "Command3"}) {
      QVERIFY2(client.contains(window.Geometry(name)), name);
    }
    const QLabel& label1 = *window.Label("Label1");
    // Lays the text out again in a box of the label's width and ample height, so that only the
    // width forces line breaks and the resulting height is what the wrapped text needs.
    const QRect text = label1.fontMetrics().boundingRect(QRect(0, 0, label1.width(), 10000),
                                                         Qt::TextWordWrap, label1.text());
    QVERIFY(text.height() <= label1.height());
    // The explanation has two line breaks, hence three lines if nothing wrapped. A height above
    // four lines can only come from wrapping.
    QVERIFY(text.height() > 4 * label1.fontMetrics().height());  // really wrapped
    const QLabel& label2 = *window.Label("Label2");
    QVERIFY(label2.fontMetrics().horizontalAdvance(label2.text()) <= label2.width());
    for (const char* name : {"Command1", "Command2", "Command3"}) {
      auto* button = window.form->findChild<QPushButton*>(QString::fromLatin1(name));
      // Strictly narrower, unlike the label above, since a button needs some room for its frame as
      // well.
      QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), name);
    }
  }

  void textsAndFontsAreInPlace() {
    Window window;
    // The constant is decoded as UTF-8, and its CR LF pairs become the single LF that the label
    // holds. Without the replacement the comparison would fail at the first line break.
    const QString explanation =
        QString::fromStdString(std::string(main_window::texts::kExplanation))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(window.Label("Label1")->text(), explanation);
    QCOMPARE(explanation.count(QLatin1Char('\n')), 2);
    // U+FF61 is the half-width full stop, a different character from the usual U+3002. It and the
    // space before the line break have to survive the conversion.
    QVERIFY(explanation.contains(QStringLiteral("負いません\uFF61 \n")));
    QVERIFY(window.Label("Label2")->text().startsWith(QStringLiteral("Version ") +
                                                      QString::fromUtf8(main_window::kVersion)));
    QVERIFY(window.Label("Label2")->text().contains(QStringLiteral("Wexo")));

    const QFont font = window.Label("Label1")->font();
    // 9.75 points are exactly 13 pixels at 96 DPI: 9.75 * 96 / 72.
    QCOMPARE(font.pointSizeF(), 9.75);
    QCOMPARE(font.weight(), QFont::Normal);
    // The face itself where it is installed, otherwise its stand-in.
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QString expected =
        QFontDatabase::hasFamily(face)
            ? face
            : form::qt::JapaneseStandIn(face, QFontDatabase::families(),
                                        QFontDatabase::families(QFontDatabase::Japanese));
    // QFontInfo reports the family that was actually found, whereas QFont::family() would only
    // repeat the name asked for.
    QCOMPARE(QFontInfo(font).family(), expected);
    QCOMPARE(window.Label("Label2")->font(), window.form->font());
  }

  // Qt Test pairs this with standInsComeInOrder by the _data suffix and runs that test once for
  // each row. The column names must match the variables that QFETCH declares there, in name and
  // type.
  void standInsComeInOrder_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("japanese");
    QTest::addColumn<QString>("expected");
    const QString ms = QStringLiteral("MS PGothic");
    const QString ipa = QStringLiteral("IPAPGothic");
    const QString droid = QStringLiteral("Droid Sans Fallback");
    const QString mincho = QStringLiteral("IPAMincho");
    // IPAPGothic stands first in the list and still loses, so the preference among names decides,
    // not the order of installation.
    QTest::newRow("Latin name first") << QStringList{ipa, ms} << QStringList{ipa, ms} << ms;
    QTest::newRow("then IPA") << QStringList{droid, ipa} << QStringList{droid, ipa} << ipa;
    // The Mincho comes first here too, and is passed over for the other font. It is taken only in
    // the next row, where nothing else is left.
    QTest::newRow("then a Gothic")
        << QStringList{mincho, droid} << QStringList{mincho, droid} << droid;
    QTest::newRow("then any Japanese") << QStringList{mincho} << QStringList{mincho} << mincho;
    // With no Japanese family at all, the requested name comes back unchanged, not an empty string
    // or the Latin font.
    QTest::newRow("none: as asked") << QStringList{QStringLiteral("DejaVu Sans")} << QStringList{}
                                    << QStringLiteral("ＭＳ Ｐゴシック");
  }

  void standInsComeInOrder() {
    QFETCH(QStringList, installed);
    QFETCH(QStringList, japanese);
    QFETCH(QString, expected);
    QCOMPARE(form::qt::JapaneseStandIn(QStringLiteral("ＭＳ Ｐゴシック"), installed, japanese),
             expected);
  }

  void aLargerOrSmallerFontMovesEverythingBelowTheText() {
    const Window normal;
    // One size on each side of the normal 9.75 points, so that the layout is seen both to stretch
    // and to shrink.
    for (const qreal points : {14.0, 6.0}) {
      const Window changed([points](form::qt::Form& form) {
        QLabel* label1 = form.findChild<QLabel*>(QStringLiteral("Label1"));
        QFont font = label1->font();
        font.setPointSizeF(points);
        label1->setFont(font);
      });
      // Signed: negative for the 6 point font. The same sum then predicts the upward and the
      // downward move of everything below.
      const int grown = changed.Geometry("Label1").height() - normal.Geometry("Label1").height();
      QVERIFY(points > 9.75 ? grown > 0 : grown < 0);
      QCOMPARE(changed.Geometry("Label1").width(), normal.Geometry("Label1").width());
      for (const char* below : {"Command1", "Command2", "Command3", "Label2"}) {
        // Tops may differ by a pixel, since each edge is rounded on its own. The left edges do not
        // depend on the text's height and must match exactly.
        EXPECT_NEAR_PX(changed.Geometry(below).top(), normal.Geometry(below).top() + grown);
        QCOMPARE(changed.Geometry(below).left(), normal.Geometry(below).left());
      }
      EXPECT_NEAR_PX(changed.form->height(), normal.form->height() + grown);
    }
  }

  void bannerStaysAfterHideAndShowAndLoadRunsOnce() {
    Window window;
    // Load would put the explanation back.
    window.Label("Label1")->setText(QStringLiteral("changed since Load"));
    // The first round looks at the window as first shown, the second after a hide and show. The
    // second round ends with another hide and show, so the text is checked after two of them.
    for (int round = 0; round < 2; ++round) {
      // Both images are brought to the same format, as a difference in format alone would make
      // them unequal.
      QImage shown = window.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const qreal ratio = shown.devicePixelRatio();
      // From here on both images are treated as plain device pixels, whatever the density they
      // were made for.
      shown.setDevicePixelRatio(1);
      // At twice the density the banner drawn at twice the size is shown, pixel for pixel.
      QImage banner = QImage(ratio >= 2 ? QStringLiteral(":/kelto2000/banner@2x.bmp")
                                        : QStringLiteral(":/kelto2000/banner.bmp"))
                          .convertToFormat(QImage::Format_RGB32);
      banner.setDevicePixelRatio(1);
      QCOMPARE(banner.size(), QSize(400, 90) * (ratio >= 2 ? 2 : 1));
      QCOMPARE(shown.copy(0, 0, banner.width(), banner.height()), banner);
      // Below the banner, where no control is, the window is white.
      QCOMPARE(shown.pixel(2, banner.height() + 2), qRgb(255, 255, 255));
      window.form->hide();
      // Lets the event loop deal with the hiding before the window is shown again.
      QTest::qWait(10);
      window.form->show();
    }
    QCOMPARE(window.Label("Label1")->text(), QStringLiteral("changed since Load"));
  }

  // What is drawn on the form stays where it was as the client area changes size: the part
  // that a smaller area cut off stays cut off when the area grows again, and a new background
  // colour clears it all.
  void drawingFollowsTheClientArea() {
    // A bare form without FrmMain, so nothing but the handler below draws on it or sets its size.
    form::qt::Form form;
    form::PictureBox& banner = form.AddPictureBox("banner", "banner", {});
    form.SetClientSize(6000, 3000);
    // Runs during Show. Capturing by reference holds because the form and its picture box live
    // until the end of this test.
    form.SetLoad([&] {
      const form::Bounds whole{0, 0, banner.Width(), banner.Height()};
      form.PaintPicture(banner, whole, whole, form::RasterOp::kSrcCopy);
      // Halving the width cuts the picture at 3000 twips, 200 of its 400 pixels at 96 DPI. Growing
      // back must not bring the lost half into view.
      form.SetClientSize(3000, 3000);
      form.SetClientSize(6000, 3000);
    });
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto shown = [&form] {
      QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
      image.setDevicePixelRatio(1);
      return image;
    };
    QImage drawn = shown();
    const int ratio = qRound(form.devicePixelRatioF());
    // The first device column that was cut off: 200 at a ratio of 1, 400 at a ratio of 2.
    const int kept = qRound(Px(form, 3000)) * ratio;
    QImage expected = (ratio >= 2 ? QImage(QStringLiteral(":/kelto2000/banner@2x.bmp")) : Banner())
                          .convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(1);
    QCOMPARE(drawn.copy(0, 0, kept, expected.height()),
             expected.copy(0, 0, kept, expected.height()));
    // The first lost column, one a little further on and the last one, at half the banner's
    // height, where the picture would show if it had been kept.
    for (const int x : {kept, kept + 10, drawn.width() - 1}) {
      QCOMPARE(drawn.pixel(x, expected.height() / 2), qRgb(255, 255, 255));
    }

    // The lowest byte is blue, as the expected colour below shows. The top left corner is the
    // telling one, because the banner was still drawn there.
    form.SetBackColor(0x000080);
    QTest::qWait(10);
    drawn = shown();
    for (const QPoint at : {QPoint(2, 2), QPoint(drawn.width() - 1, drawn.height() - 1)}) {
      QCOMPARE(drawn.pixel(at), qRgb(0x00, 0x00, 0x80));
    }
  }

  void hasTheProductIcon() {
    Window window;
    const QList<QSize> sizes = window.form->windowIcon().availableSizes();
    // Every size of the desktop's icon theme.
    for (const int size : {16, 32, 48, 256}) QVERIFY(sizes.contains(QSize(size, size)));
  }
};

}  // namespace

// Supplies main(), which creates the QApplication and runs the tests. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
