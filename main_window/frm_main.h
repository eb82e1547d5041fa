// frmMain, the program's only window: its controls and the three commands behind its buttons.
#pragma once

#include <string>

#include "component_file/component_entry.h"
#include "platform/form.h"

namespace main_window {

class FrmMain {
 public:
  // Builds the window's controls on `form`, which must outlive this object.
  explicit FrmMain(form::Form& form);

  // Make removable: takes the HIDE flag out of the roster's entries.
  void Command1Click();
  // Restore: puts the HIDE flag back.
  void Command2Click();
  // Exit: closes the window, which ends the program.
  void Command3Click();

  // The setup file's path as the last command found it.
  const std::string& IniPath() const { return cIniPath; }

 private:
  struct EditCommand {
    std::string_view prompt;
    std::string_view done;
    component_file::EntryResult (*change)(const std::string& cKeyName, const std::string& cIniPath);
  };
  void RunEditCommand(const EditCommand& command);
  void ShowMessage(std::string_view text, form::MsgBoxStyle style);

  form::Form& form_;
  std::string cIniPath;
};

}  // namespace main_window
