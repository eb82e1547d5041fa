/*
 * Creates QApplication before the form, as widgets require, then runs the event loop.
 */
#include <QApplication>

#include "main_window/frm_main.h"
#include "platform/qt/qt_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  form_qt::QtForm form;
  main_window::FrmMain frm_main(form);
  form.show();
  return app.exec();
}
