// frmMain, the program's only window: its controls, their layout on Load, and the three
// commands behind its buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "component_file/component_entry.h"
#include "form/form.h"

namespace main_window {

class FrmMain {
 public:
  // Builds the window as designed on `form`, which must outlive this object. The form runs
  // Load before it first shows itself.
  explicit FrmMain(form::Form& form);

  // Draws the banner, fills in the texts and lays out the controls below the banner.
  void FormLoad();

  // Make removable: takes the HIDE flag out of the roster's entries.
  void Command1Click();
  // Restore: puts the HIDE flag back.
  void Command2Click();
  // Exit: closes the window, which ends the program.
  void Command3Click();

  // The setup file's path as the last command found it.
  const std::string& IniPath() const { return cIniPath; }

 private:
  using ChangeProcedure = component_file::EntryOutcome (*)(const std::string& cKeyName,
                                                           const std::string& cIniPath);
  struct EditCommand {
    std::string_view prompt;
    std::string_view done;
    ChangeProcedure change;
  };
  // The roster's entries that a command could not change, and why, each cause once.
  struct NotChanged {
    std::vector<std::string_view> keys;
    std::vector<component_file::FailureCause> causes;
  };
  void RunEditCommand(const EditCommand& command);
  NotChanged ChangeEntries(ChangeProcedure change) const;
  void ShowMessage(std::string_view text, form::MsgBoxStyle style);

  form::Form& form_;
  form::PictureBox& picLogo;
  form::Label& Label1;
  form::Label& Label2;
  form::CommandButton& Command1;
  form::CommandButton& Command3;
  form::CommandButton& Command2;
  std::string cIniPath;
};

}  // namespace main_window
