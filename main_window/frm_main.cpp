#include "main_window/frm_main.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "component_file/component_roster.h"
#include "component_file/setup_file_location.h"
#include "form/run_handler.h"
#include "main_window/texts.h"

namespace main_window {
namespace {

using component_file::EntryOutcome;
using component_file::EntryResult;
using component_file::FailureCause;

// The window as designed, in twips: its client area and its controls in tab order. The
// buttons keep only their sizes once Load has run.
constexpr float kDesignClientWidth = 6990;
constexpr float kDesignClientHeight = 3900;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr form::Bounds kPicLogoBounds{600, 240, 6000, 1350};
constexpr form::Bounds kLabel1Bounds{1080, 2040, 660, 195};
constexpr form::Bounds kLabel2Bounds{120, 3600, 495, 180};
constexpr form::Bounds kCommand1Bounds{360, 2880, 2055, 495};
constexpr form::Bounds kCommand3Bounds{4680, 2880, 1215, 495};
constexpr form::Bounds kCommand2Bounds{2640, 2880, 1695, 495};

const form::Font& Label1Font() {
  static const form::Font font{"ＭＳ Ｐゴシック", 9.75f, 400, form::kShiftJisCharset};
  return font;
}

// One entry's edit; whatever goes wrong in it counts as an entry that could not be changed,
// and the next entry still runs.
EntryOutcome ChangeOneEntry(EntryOutcome (*change)(const std::string&, const std::string&),
                            std::string_view key, const std::string& cIniPath) {
  EntryOutcome outcome{EntryResult::kWriteFailed};
  const auto edit = [&] { outcome = change(std::string(key), cIniPath); };
  // By reference, which takes no memory: nothing can fail outside the handler.
  form::RunHandler(std::ref(edit));
  return outcome;
}

}  // namespace

FrmMain::FrmMain(form::Form& form)
    : form_(form),
      picLogo(form.AddPictureBox("picLogo", "banner", kPicLogoBounds)),
      Label1(form.AddLabel("Label1", "Label1", kLabel1Bounds, true, &Label1Font())),
      Label2(form.AddLabel("Label2", "Label2", kLabel2Bounds, false, nullptr)),
      Command1(form.AddCommandButton("Command1", std::string(texts::kCommand1Caption),
                                     kCommand1Bounds, false)),
      Command3(form.AddCommandButton("Command3", std::string(texts::kCommand3Caption),
                                     kCommand3Bounds, true)),
      Command2(form.AddCommandButton("Command2", std::string(texts::kCommand2Caption),
                                     kCommand2Bounds, false)) {
  form_.SetCaption(std::string(texts::kTitle));
  form_.SetBackColor(kWhite);
  form_.SetIcon("kelto2000");
  form_.SetClientSize(kDesignClientWidth, kDesignClientHeight);
  // The banner shows the product's name.
  picLogo.SetDescription(std::string(texts::kTitle));
  Command1.SetClick([this] { Command1Click(); });
  Command2.SetClick([this] { Command2Click(); });
  Command3.SetClick([this] { Command3Click(); });
  form_.SetLoad([this] { FormLoad(); });
}

// Every step reads the sizes as they are at that moment: the banner decides the width, the
// wrapped text's height decides where everything below it goes.
void FrmMain::FormLoad() {
  form_.PaintPicture(picLogo, {0, 0, picLogo.Width(), picLogo.Height()},
                     {0, 0, picLogo.Width(), picLogo.Height()}, form::RasterOp::kSrcCopy);
  form_.SetWidth(form_.Width() - form_.ScaleWidth() + picLogo.Width());
  Label1.SetLeft(100);
  Label1.SetTop(picLogo.Height() + 100);
  Label1.SetWidth(form_.ScaleWidth() - 200);
  Label1.SetCaption(std::string(texts::kExplanation));
  Command3.SetLeft(form_.ScaleWidth() - 200 - Command3.Width());
  Command3.SetTop(Label1.Top() + Label1.Height() + 100);
  Command2.SetLeft(Command3.Left() - 200 - Command2.Width());
  Command2.SetTop(Label1.Top() + Label1.Height() + 100);
  Command1.SetLeft(Command2.Left() - 200 - Command1.Width());
  Command1.SetTop(Label1.Top() + Label1.Height() + 100);
  Label2.SetCaption(texts::VersionCaption());
  Label2.SetLeft(form_.ScaleWidth() - Label2.Width() - 200);
  Label2.SetTop(Command1.Top() + Command1.Height() + 200);
  form_.SetHeight(form_.Height() - form_.ScaleHeight() + Label2.Top() + Label2.Height() + 50);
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
  const component_file::IniLocation location = component_file::LocateIniFile();
  cIniPath = location.cIniPath;
  if (location.windows_directories.empty()) {
    ShowMessage(texts::NoWindowsDirectory(), form::MsgBoxStyle::kOkExclamation);
    return;
  }
  if (location.windows_directories.size() > 1) {
    ShowMessage(texts::SeveralWindowsDirectories(location.windows_directories),
                form::MsgBoxStyle::kOkExclamation);
    return;
  }
  if (!component_file::SetupFileIsReadable(cIniPath)) {
    ShowMessage(texts::SetupFileNotFound(component_file::ShownPath(cIniPath)),
                form::MsgBoxStyle::kOkExclamation);
    return;
  }
  const NotChanged not_changed = ChangeEntries(command.change);
  if (not_changed.keys.empty()) {
    ShowMessage(command.done, form::MsgBoxStyle::kOkInformation);
  } else {
    ShowMessage(texts::ComponentsNotChanged(not_changed.keys, component_file::ShownPath(cIniPath),
                                            not_changed.causes),
                form::MsgBoxStyle::kOkExclamation);
  }
}

// Once another program has held the file for as long as a write waits, the entries still to
// come would each wait as long again: they fail at once, for the same cause.
FrmMain::NotChanged FrmMain::ChangeEntries(const ChangeProcedure change) const {
  NotChanged not_changed;
  std::optional<EntryOutcome> held;
  for (const std::string_view key : component_file::kComponentRoster) {
    const EntryOutcome outcome = held ? *held : ChangeOneEntry(change, key, cIniPath);
    if (!component_file::Failed(outcome.result)) continue;
    not_changed.keys.push_back(key);
    const FailureCause cause = component_file::CauseOf(outcome);
    if (std::ranges::find(not_changed.causes, cause) == not_changed.causes.end()) {
      not_changed.causes.push_back(cause);
    }
    if (component_file::WaitedInVain(outcome)) held = outcome;
  }
  return not_changed;
}

void FrmMain::ShowMessage(std::string_view text, form::MsgBoxStyle style) {
  form_.MsgBox(std::string(text), style, std::string(texts::kTitle));
}

}  // namespace main_window
