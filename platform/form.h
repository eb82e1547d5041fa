// The small form runtime that the main window is written against: a form, its controls and
// modal message boxes. Positions and sizes are in twips; each binding converts them to its
// toolkit's units. A binding knows no word of the window's texts.
#pragma once

#include <functional>
#include <string>

namespace form {

// Left, top, width and height in twips.
struct Bounds {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// The Windows message box styles, by their values.
enum class MsgBoxStyle : int {
  kYesNoQuestion = 36,  // MB_YESNO | MB_ICONQUESTION
  kOkExclamation = 48,  // MB_OK | MB_ICONEXCLAMATION
  kOkInformation = 64,  // MB_OK | MB_ICONINFORMATION
};

// The button that closed a message box, by the Windows values; kNone when the box could
// not be shown.
enum class MsgBoxResult : int { kNone = 0, kOk = 1, kYes = 6, kNo = 7 };

class CommandButton {
 public:
  virtual ~CommandButton() = default;
  // Runs whenever the button is pressed: a click, Space or Enter while it has the focus,
  // or Esc when it is the form's cancel button.
  virtual void SetClick(std::function<void()> handler) = 0;
};

class Form {
 public:
  virtual ~Form() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetClientSize(float width, float height) = 0;
  // Controls are added in tab order. The cancel button is the one Esc presses.
  virtual CommandButton& AddCommandButton(const std::string& name, const std::string& caption,
                                          const Bounds& bounds, bool cancel) = 0;
  // A message box modal to this form; lines of `prompt` are separated by CR LF.
  virtual MsgBoxResult MsgBox(const std::string& prompt, MsgBoxStyle style,
                              const std::string& title) = 0;
  // Closes the form; closing the last form ends the program.
  virtual void Unload() = 0;
};

}  // namespace form
