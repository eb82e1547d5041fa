// A message box as Windows draws one: its icon, the text with each of its lines on one line
// for as long as the screen has room for it, and the buttons of its style centred below. Qt's
// own box caps the width of its text and breaks lines inside words.
#pragma once

#include <QDialog>
#include <string>

#include "form/form.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace form::qt {

class MessageBox final : public QDialog {
 public:
  // Modal to `parent`, centred over it. Lines of `prompt` are separated by CR LF.
  MessageBox(QWidget* parent, const std::string& prompt, MsgBoxStyle box_style,
             const std::string& title);

  // Shows the box until it is answered. Esc and the close box answer No, or OK.
  MsgBoxResult Ask();

 protected:
  // A button's underlined letter presses it, as in a Windows message box: Y or N, no Alt.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* AddButton(const QString& caption);
  // The text's width: its longest line, or what the screen leaves for it.
  int TextWidth() const;

  QGridLayout* layout_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QWidget* buttons_ = nullptr;
};

}  // namespace form::qt
