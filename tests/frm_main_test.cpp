// The three commands, driven through the buttons of a scripted form, on real setup files.
#include "main_window/frm_main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "component_file/component_roster.h"
#include "main_window/texts.h"
#include "platform/posix/profile_layer.h"
#include "platform/windows_directory.h"
#include "tests/support/frm_main_support.h"
#include "tests/support/posix_support.h"
#include "tests/support/scripted_form.h"

namespace {

namespace texts = main_window::texts;
using component_file::FailureCause;
using form::MsgBoxResult;
using form::MsgBoxStyle;
using test_support::Box;
using test_support::Exclamation;
using test_support::Information;
using test_support::Question;
using test_support::ReadFile;
using test_support::SampleSetupFile;
using test_support::ScopedWindir;
using test_support::ScriptedForm;
using test_support::ShownSample;
using test_support::TempDir;
using test_support::WriteFile;

class FrmMainTest : public ::testing::Test {
 protected:
  FrmMainTest() : windir_(dir_ / "WINNT"), frm_main_(form_) {}

  std::string SetupFile() const { return dir_ / "WINNT/inf/sysoc.inf"; }
  // The same file as SetupFile(), spelt with backslashes below the Windows directory, which is how
  // FrmMain keeps it. The / binds tighter than the +, so the directory is joined first and the
  // rest is appended as plain text.
  std::string IniPath() const { return dir_ / "WINNT" + "\\inf\\sysoc.inf"; }

  // The order of these members matters: windir_ is built from dir_ and frm_main_ from form_, and
  // they are destroyed in reverse, so each outlives what was built on it.
  TempDir dir_;
  ScopedWindir windir_;
  ScriptedForm form_;
  main_window::FrmMain frm_main_;
};

TEST_F(FrmMainTest, MakeRemovableThenRestoreTogglesTheEightEntriesOnly) {
  const std::string original = SampleSetupFile();
  WriteFile(SetupFile(), original);

  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  EXPECT_EQ(ReadFile(SetupFile()), ShownSample());
  EXPECT_EQ(frm_main_.IniPath(), IniPath());
  EXPECT_EQ(form_.boxes, (std::vector<Box>{
                             Question(main_window::texts::kMakeRemovablePrompt),
                             Information(main_window::texts::kMakeRemovableDone),
                         }));

  // Again: nothing further changes, and it still says it is done.
  form_.answers = {MsgBoxResult::kYes};
  // The entries now have no flag left to take out. The command must count that as done, not as a
  // failure.
  form_.Press("Command1");
  EXPECT_EQ(ReadFile(SetupFile()), ShownSample());
  EXPECT_EQ(form_.boxes.back(), Information(main_window::texts::kMakeRemovableDone));

  // Emptied so that the comparison below sees the boxes of the restore alone.
  form_.boxes.clear();
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command2");
  EXPECT_EQ(ReadFile(SetupFile()), original);
  EXPECT_EQ(form_.boxes, (std::vector<Box>{
                             Question(main_window::texts::kRestorePrompt),
                             Information(main_window::texts::kRestoreDone),
                         }));
  // Neither a lock file nor a half-written copy may stay beside the setup file.
  EXPECT_EQ(dir_.Entries("WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

TEST_F(FrmMainTest, NoOrAFailedPromptLeavesTheFileAsItWas) {
  const std::string original = SampleSetupFile();
  WriteFile(SetupFile(), original);
  for (const char* button : {"Command1", "Command2"}) {
    // kNone is the answer of a box that could not be shown; it must count as a No.
    for (const MsgBoxResult answer : {MsgBoxResult::kNo, MsgBoxResult::kNone}) {
      SCOPED_TRACE(button);
      form_.boxes.clear();
      form_.answers = {answer};
      form_.Press(button);
      EXPECT_EQ(form_.boxes.size(), 1u);
      EXPECT_EQ(form_.boxes[0].style, MsgBoxStyle::kYesNoQuestion);
      EXPECT_EQ(ReadFile(SetupFile()), original);
    }
  }
  // The path is still empty because the setup file is looked for only after a Yes.
  EXPECT_EQ(frm_main_.IniPath(), "");
}

TEST_F(FrmMainTest, MissingKeysPassSilently) {
  // Games and Pinball are roster keys, Other is not and keeps its flag. The roster's remaining
  // keys are absent from this file, and that must not be reported as a failure. Pinball's
  // lower-case flag is removed too.
  const std::string before =
      "[Components]\r\nGames=g,HIDE,7\r\nOther=o,HIDE,7\r\nPinball=p,hide,7\r\n";
  WriteFile(SetupFile(), before);
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  EXPECT_EQ(ReadFile(SetupFile()),
            "[Components]\r\nGames=g,,7\r\nOther=o,HIDE,7\r\nPinball=p,,7\r\n");
  EXPECT_EQ(form_.boxes.back(), Information(main_window::texts::kMakeRemovableDone));
}

TEST_F(FrmMainTest, NoSetupFileIsSaidSoWithItsPathAsThisSystemWritesIt) {
  // Something does exist at the path, but it is not a file, so a bare test for existence would not
  // be enough. The call also creates the folders above it.
  ASSERT_EQ(std::filesystem::create_directories(dir_ / "WINNT/inf/sysoc.inf"), true);  // a folder
  for (const char* button : {"Command1", "Command2"}) {
    SCOPED_TRACE(button);
    form_.answers = {MsgBoxResult::kYes};
    form_.Press(button);
    // The box names the path with forward slashes, as SetupFile() gives it, and not in the
    // backslash form of IniPath().
    EXPECT_EQ(form_.boxes.back(), Exclamation(texts::SetupFileNotFound(SetupFile())));
  }
  EXPECT_EQ(dir_.Entries("WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

TEST_F(FrmMainTest, NoWindowsDirectoryIsSaidSo) {
  // Takes WINDIR away from the fixture's own setting for the length of this test.
  ScopedWindir unset(std::nullopt);
  // Leaves before the button is pressed: with an installation mounted, the command could find it
  // and edit its real setup file.
  if (!platform::FindWindowsDirectories().empty()) {
    GTEST_SKIP() << "this machine has a Windows installation mounted";
  }
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  EXPECT_EQ(frm_main_.IniPath(), "");
  EXPECT_EQ(form_.boxes.back(),
            Exclamation("Windows 2000 のフォルダーが見つかりませんでした。\r\n"
                        "Windows 2000 のドライブをマウントするか、環境変数 WINDIR に Windows "
                        "フォルダーを指定してください。\r\n"
                        "何も変更されていません。"));
}

TEST_F(FrmMainTest, EntriesThatCannotBeChangedAreNamedAndTheRestAreStillDone) {
  // The value has 7 + 1100 = 1107 characters, over the limit of 1023. It does hold a flag between
  // commas, so it is the length that keeps it from being changed, not a missing flag.
  const std::string too_long = "x,HIDE," + std::string(1100, 'x');
  const std::string before = "[Components]\r\nGames=g,HIDE,7\r\nCommApps=" + too_long +
                             "\r\nMultiM=m,HIDE,7\r\nPinball=" + too_long + "\r\n";
  WriteFile(SetupFile(), before);
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  // Games stands before a refused entry and MultiM between two of them; both are changed, so one
  // failure does not stop the rest.
  EXPECT_EQ(ReadFile(SetupFile()), "[Components]\r\nGames=g,,7\r\nCommApps=" + too_long +
                                       "\r\nMultiM=m,,7\r\nPinball=" + too_long + "\r\n");
  const std::string expected =
      "次のコンポーネントを変更できませんでした。\r\n"
      "CommApps、Pinball\r\n" +
      SetupFile() +
      "\r\n"
      "値が 1023 文字を超えるか NUL 文字を含む項目は、内容を失わないよう変更していません。";
  EXPECT_EQ(form_.boxes.back(), Exclamation(expected));
}

// Each cause is met for real: a file with no write permission (refused even to root), a
// file-size limit, which fails writes as a full disk does, and the lock held by another
// instance.
TEST_F(FrmMainTest, WritesThatFailAreNamedInRosterOrderWithTheirCause) {
  const std::string original = SampleSetupFile();
  WriteFile(SetupFile(), original);
  // Builds the box for a command in which the whole roster failed for one reason: every name is
  // listed, the cause just once.
  const auto expected = [this](FailureCause cause) {
    return Exclamation(texts::ComponentsNotChanged(
        {component_file::kComponentRoster.begin(), component_file::kComponentRoster.end()},
        SetupFile(), {cause}));
  };

  std::filesystem::permissions(SetupFile(), std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  EXPECT_EQ(form_.boxes.back(), expected(FailureCause::kNoRight));
  // The write permission comes back so that the next part can fail through the size limit alone.
  std::filesystem::permissions(SetupFile(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);

  // No file may grow past half the sample's size, so every new version fails to be written.
  const Box disk_full = expected(FailureCause::kDiskFull);
  const int matched =
      test_support::RunWithFileSizeLimit(static_cast<long>(original.size() / 2), [&] {
        // The result is 0 when the box was the expected one, which is what the check on `matched`
        // asks for.
        form_.answers = {MsgBoxResult::kYes};
        form_.Press("Command1");
        return form_.boxes.back() == disk_full ? 0 : 1;
      });
  EXPECT_EQ(matched, 0);
  // A write that fails midway must leave the old contents whole, not a file cut off at the limit.
  EXPECT_EQ(ReadFile(SetupFile()), original);
  EXPECT_EQ(dir_.Entries("WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

// The holder lets go a moment after one write's wait has run out: the entries after the
// first, had they waited in turn, would then have been changed.
TEST_F(FrmMainTest, ALockHeldByAnotherInstanceFailsTheWholeCommandAfterOneWait) {
  const std::string original = SampleSetupFile();
  WriteFile(SetupFile(), original);
  // Tells the main thread that the lock is held. Without this the command could run before the
  // holder and succeed.
  std::promise<bool> locked;
  std::thread holder([&] {
    const auto lock = platform::posix::FileLock::Acquire(SetupFile(), std::chrono::seconds(0));
    locked.set_value(lock.has_value());
    // The lock lives until the end of this lambda, so it is let go 1.5 seconds after a single wait
    // has run out.
    std::this_thread::sleep_for(platform::posix::kLockWait + std::chrono::milliseconds(1500));
  });
  if (!locked.get_future().get()) {
    // FAIL returns from the test, and destroying a thread that has not been joined would end the
    // whole program.
    holder.join();
    FAIL() << "the lock could not be had";
  }
  form_.answers = {MsgBoxResult::kYes};
  form_.Press("Command1");
  holder.join();
  // The command was still running or had just ended when the lock came free, depending on how
  // often it waited. An untouched file shows that the later entries did not each wait in their
  // turn.
  EXPECT_EQ(ReadFile(SetupFile()), original);
  EXPECT_EQ(form_.boxes.back(),
            Exclamation(texts::ComponentsNotChanged(
                {component_file::kComponentRoster.begin(), component_file::kComponentRoster.end()},
                SetupFile(), {FailureCause::kBusy})));
}

TEST_F(FrmMainTest, ExitClosesTheWindowWithoutAQuestion) {
  // No answer is scripted, as the exit button must not ask for one.
  form_.Press("Command3");
  EXPECT_TRUE(form_.unloaded);
  EXPECT_TRUE(form_.boxes.empty());
}

}  // namespace
