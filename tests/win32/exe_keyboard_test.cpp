// Kelto2000.exe from the keyboard: its window, its icon, its buttons in tab order, and
// Enter on Exit.
#include <windows.h>

#include <gtest/gtest.h>

#include "main_window/texts.h"
#include "platform/win32/text_conversion.h"
#include "tests/win32/support/program.h"
#include "tests/win32/support/screen_pixels.h"
#include "tests/win32/support/setup_file_in_prefix.h"
#include "tests/win32/support/waiting.h"
#include "tests/win32/support/window_info.h"

namespace test_support {
namespace {

namespace texts = main_window::texts;
using platform::win32::Widen;

using WindowTest = SampleInPlaceTest;

TEST_F(WindowTest, StartsOnCommand1AndTabsThroughTheButtonsInTheirOrder) {
  Program program;
  ASSERT_TRUE(program.Shown());
  const HWND window = program.Window();
  EXPECT_EQ(WindowText(window), Widen(texts::kTitle));

  // A fixed border with the close box alone.
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);

  // Wine answers WM_GETICON from another process with nothing, so the icon is read off the
  // screen: the program's own small icon stands in its caption bar. (Its big icon, which
  // Wine's desktop shows nowhere, cannot be seen from here.)
  const form::win32::IconHandle icon =
      ProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  ASSERT_TRUE(icon);
  EXPECT_TRUE(Eventually([&] { return CaptionShows(window, icon.get()); }));

  // Found by caption: each button says what texts.h has for it.
  const HWND command1 = program.Button(texts::kCommand1Caption);
  const HWND command2 = program.Button(texts::kCommand2Caption);
  const HWND command3 = program.Button(texts::kCommand3Caption);
  ASSERT_NE(command1, nullptr);
  ASSERT_NE(command2, nullptr);
  ASSERT_NE(command3, nullptr);

  ASSERT_TRUE(program.FocusMovesTo(command1));
  // Exit sits between the two commands in tab order, as the window was designed.
  ASSERT_TRUE(program.Press(window, {VK_TAB}));
  ASSERT_TRUE(program.FocusMovesTo(command3));
  ASSERT_TRUE(program.Press(window, {VK_TAB}));
  ASSERT_TRUE(program.FocusMovesTo(command2));
  ASSERT_TRUE(program.Press(window, {VK_TAB}));
  ASSERT_TRUE(program.FocusMovesTo(command1));
  ASSERT_TRUE(program.Press(window, {VK_SHIFT, VK_TAB}));
  ASSERT_TRUE(program.FocusMovesTo(command2));
  ASSERT_TRUE(program.Press(window, {VK_SHIFT, VK_TAB}));
  ASSERT_TRUE(program.FocusMovesTo(command3));

  // Enter on Exit ends the program without a question.
  ASSERT_TRUE(program.Press(window, {VK_RETURN}));
  EXPECT_TRUE(program.EndsWith(0));
  EXPECT_EQ(setup_file_.Bytes(), setup_file_.Sample());
}

}  // namespace
}  // namespace test_support
