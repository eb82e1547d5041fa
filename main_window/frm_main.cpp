#include "main_window/frm_main.h"

#include <vector>

#include "component_file/component_roster.h"
#include "component_file/setup_file_location.h"
#include "main_window/texts.h"

namespace main_window {
namespace {

using component_file::EntryResult;

// The window as designed: its client area and the buttons in tab order, in twips.
constexpr float kDesignClientWidth = 6990;
constexpr float kDesignClientHeight = 3900;
constexpr form::Bounds kCommand1Bounds{360, 2880, 2055, 495};
constexpr form::Bounds kCommand3Bounds{4680, 2880, 1215, 495};
constexpr form::Bounds kCommand2Bounds{2640, 2880, 1695, 495};

// One entry's edit; whatever goes wrong in it counts as an entry that could not be changed,
// and the next entry still runs.
EntryResult ChangeOneEntry(EntryResult (*change)(const std::string&, const std::string&),
                           std::string_view key, const std::string& cIniPath) {
  try {
    return change(std::string(key), cIniPath);
  } catch (...) {
    return EntryResult::kWriteFailed;
  }
}

}  // namespace

FrmMain::FrmMain(form::Form& form) : form_(form) {
  form_.SetCaption(std::string(texts::kTitle));
  form_.SetClientSize(kDesignClientWidth, kDesignClientHeight);
  form_.AddCommandButton("Command1", std::string(texts::kCommand1Caption), kCommand1Bounds, false)
      .SetClick([this] { Command1Click(); });
  form_.AddCommandButton("Command3", std::string(texts::kCommand3Caption), kCommand3Bounds, true)
      .SetClick([this] { Command3Click(); });
  form_.AddCommandButton("Command2", std::string(texts::kCommand2Caption), kCommand2Bounds, false)
      .SetClick([this] { Command2Click(); });
}

void FrmMain::Command1Click() {
  RunEditCommand(
      {texts::kMakeRemovablePrompt, texts::kMakeRemovableDone, component_file::ChangeToShow});
}

void FrmMain::Command2Click() {
  RunEditCommand({texts::kRestorePrompt, texts::kRestoreDone, component_file::ChangeToHide});
}

void FrmMain::Command3Click() { form_.Unload(); }

void FrmMain::RunEditCommand(const EditCommand& command) {
  if (form_.MsgBox(std::string(command.prompt), form::MsgBoxStyle::kYesNoQuestion,
                   std::string(texts::kTitle)) != form::MsgBoxResult::kYes) {
    return;
  }
  cIniPath = component_file::LocateIniFile();
  if (!component_file::SetupFileIsReadable(cIniPath)) {
    ShowMessage(texts::SetupFileNotFound(cIniPath), form::MsgBoxStyle::kOkExclamation);
    return;
  }
  std::vector<std::string_view> not_changed;
  for (const std::string_view key : component_file::kComponentRoster) {
    if (component_file::Failed(ChangeOneEntry(command.change, key, cIniPath))) {
      not_changed.push_back(key);
    }
  }
  if (not_changed.empty()) {
    ShowMessage(command.done, form::MsgBoxStyle::kOkInformation);
  } else {
    ShowMessage(texts::ComponentsNotChanged(not_changed), form::MsgBoxStyle::kOkExclamation);
  }
}

void FrmMain::ShowMessage(std::string_view text, form::MsgBoxStyle style) {
  form_.MsgBox(std::string(text), style, std::string(texts::kTitle));
}

}  // namespace main_window
