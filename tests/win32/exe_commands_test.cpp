// Kelto2000.exe's two commands, answered from the keyboard, on the sample setup file in the
// prefix's Windows folder; and what it says when it cannot do them.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "component_file/component_roster.h"
#include "main_window/texts.h"
#include "platform/win32/text_conversion.h"
#include "tests/support/files.h"
#include "tests/win32/support/program.h"
#include "tests/win32/support/setup_file_in_prefix.h"

namespace test_support {
namespace {

namespace texts = main_window::texts;

using WindowTest = SampleInPlaceTest;

// The eight entries that the commands edit, in the order they process them.
const std::vector<std::string_view> kRoster(component_file::kComponentRoster.begin(),
                                            component_file::kComponentRoster.end());

// Kernel32's WritePrivateProfileStringA writes the whole file anew, and Wine's lays out lines
// it did not change in its own way (spacing around '=', blank lines): the file is compared
// value by value as kernel32 reads it, not byte by byte, once anything has been written.
TEST_F(WindowTest, MakesRemovableAndRestoresWhenTheUserSaysYes) {
  Values removable;
  ASSERT_TRUE(RemovableValues(original_, &removable));

  Program program;
  ASSERT_TRUE(program.Shown());
  const HWND window = program.Window();
  const HWND command1 = program.Button(texts::kCommand1Caption);
  ASSERT_TRUE(program.FocusMovesTo(command1));

  // No: nothing is touched and nothing more is said.
  ASSERT_TRUE(program.Press(window, {VK_RETURN}));
  HWND box = program.NextBox();
  ASSERT_TRUE(ShowsMessage(box, texts::kMakeRemovablePrompt, kYesNoQuestion));
  EXPECT_EQ(program.Focus(), GetDlgItem(box, IDYES)) << "Yes is not the default";
  ASSERT_TRUE(program.Answer(box, {'N'}));
  ASSERT_TRUE(program.Idle());
  EXPECT_EQ(setup_file_.Bytes(), setup_file_.Sample());
  ASSERT_TRUE(program.FocusMovesTo(command1));

  // Yes, the default: the eight entries lose their flag, and it says so.
  ASSERT_TRUE(
      SayYes(program, texts::kMakeRemovablePrompt, texts::kMakeRemovableDone, kOkInformation));
  EXPECT_EQ(setup_file_.ReadValues(), removable);

  // Restore, two tabs away: the flags come back where they were.
  ASSERT_TRUE(program.FocusMovesTo(command1));
  ASSERT_TRUE(program.Press(window, {VK_TAB}));
  ASSERT_TRUE(program.Press(window, {VK_TAB}));
  const HWND command2 = program.Button(texts::kCommand2Caption);
  ASSERT_TRUE(program.FocusMovesTo(command2));
  ASSERT_TRUE(SayYes(program, texts::kRestorePrompt, texts::kRestoreDone, kOkInformation));
  EXPECT_EQ(setup_file_.ReadValues(), original_);
  EXPECT_TRUE(program.FocusMovesTo(command2)) << "the focus did not come back to Restore";

  // Esc is Exit, wherever the focus is.
  ASSERT_TRUE(program.Press(window, {VK_ESCAPE}));
  EXPECT_TRUE(program.EndsWith(0));
}

// As root, Wine lets a read-only file be written all the same; a file that another program
// holds open without sharing it for writing cannot be opened for writing by anyone, so the
// program's writes fail for real while it can still read every entry.
TEST_F(WindowTest, SaysWhatItCouldNotDoWithTheSetupFile) {
  Program program;
  ASSERT_TRUE(program.Shown());
  const HWND command1 = program.Button(texts::kCommand1Caption);
  ASSERT_TRUE(program.FocusMovesTo(command1));

  {
    const platform::win32::Handle held = setup_file_.HoldAgainstWrites();
    ASSERT_TRUE(held.Valid());
    ASSERT_TRUE(SayYes(program, texts::kMakeRemovablePrompt,
                       texts::ComponentsNotChanged(kRoster, setup_file_.Path(),
                                                   {component_file::FailureCause::kBusy}),
                       kOkExclamation));
  }
  EXPECT_EQ(setup_file_.Bytes(), setup_file_.Sample());

  // Space presses the focused button as Enter does.
  ASSERT_TRUE(setup_file_.Remove());
  ASSERT_TRUE(program.FocusMovesTo(command1));
  ASSERT_TRUE(SayYes(program, texts::kMakeRemovablePrompt,
                     texts::SetupFileNotFound(setup_file_.Path()), kOkExclamation, VK_SPACE));
  EXPECT_EQ(ReadFileIfAny(setup_file_.Path()), std::nullopt) << "a setup file was made";

  // Alt+F4 closes the window, and with it the program.
  ASSERT_TRUE(program.Press(program.Window(), {VK_MENU, VK_F4}));
  EXPECT_TRUE(program.EndsWith(0));
}

}  // namespace
}  // namespace test_support
