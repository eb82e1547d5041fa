#include <QApplication>
#include <csignal>

#include "form/qt/qt_form.h"
#include "main_window/frm_main.h"

int main(int argc, char** argv) {
  // A file-size limit must make a write fail, and be reported, rather than end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  // A Wayland desktop finds the program's icon and name through its desktop entry, by this id.
  QApplication::setDesktopFileName(QLatin1String(KELTO_APP_ID));
  form::qt::Form form;
  main_window::FrmMain frm_main(form);
  form.Show();
  return app.exec();
}
