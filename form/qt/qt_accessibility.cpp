/*
 * Gives Qt a factory that picks an object's accessible role from its C++ type, or for the
 * picture's place from its parent and object name; a null answer leaves the object to Qt's own
 * handling.
 */
#include "form/qt/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "form/qt/qt_form.h"
#include "form/qt/qt_message_box.h"

namespace form::qt {
namespace {

QAccessibleInterface* Accessible(const QString& /*class_name*/, QObject* object) {
  if (auto* box = dynamic_cast<MessageBox*>(object)) {
    return new QAccessibleWidget(box, QAccessible::AlertMessage);
  }
  if (auto* form = dynamic_cast<Form*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  // The place where the form shows a picture.
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && dynamic_cast<Form*>(widget->parentWidget()) &&
      widget->objectName() == QStringLiteral("picture")) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // The initialiser of a function's static runs once, so later forms do not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(Accessible);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace form::qt
