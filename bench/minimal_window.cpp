// The peer that the program's start-up and memory are measured against: the least a Qt 6
// Widgets program needs to show a window like the program's, three push buttons and a label,
// in Qt's default font and style. It shows the program's own texts, so that both need a
// Japanese font, and a layout sizes it to them, so that both measure their text before the
// window is shown, as any window sized to its text must; without one the peer would leave
// that work until its first paint, after the map.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <string_view>

#include "main_window/texts.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

int main(int argc, char** argv) {
  namespace texts = main_window::texts;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(Text(texts::kTitle));
  QLabel label(Text(texts::kExplanation));
  label.setWordWrap(true);
  QPushButton make_removable(Text(texts::kCommand1Caption));
  QPushButton restore(Text(texts::kCommand2Caption));
  QPushButton exit(Text(texts::kCommand3Caption));
  QVBoxLayout layout(&window);
  layout.addWidget(&label);
  layout.addWidget(&make_removable);
  layout.addWidget(&restore);
  layout.addWidget(&exit);
  window.show();
  return QApplication::exec();
}
