// Kelto2000.exe driven as a user drives it: started as its own process, keys sent to the
// foreground window through SendInput, and what it shows read back from its windows and
// message boxes.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "form/win32/gdi.h"
#include "platform/win32/handle.h"

namespace test_support {

// A message box's buttons and icon, as MessageBox styles them.
struct BoxStyle {
  std::set<int> buttons;
  LPCWSTR icon;
  const char* name;
};
extern const BoxStyle kYesNoQuestion;
extern const BoxStyle kOkExclamation;
extern const BoxStyle kOkInformation;

// The box shows `text` as its message, exactly, in the style of `style`.
testing::AssertionResult ShowsMessage(HWND box, std::string_view text, const BoxStyle& style);

// The icon of the program's resources at the size given.
form::win32::IconHandle ProgramIcon(int width, int height);

// Kelto2000.exe, started with the test and ended with it if it is still running then.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The window shown and active, with the focus in it.
  testing::AssertionResult Shown();

  HWND Window() const { return window_; }

  HWND Focus() const;

  // One of the window's buttons, by its caption.
  HWND Button(std::string_view caption) const;

  // Presses the keys while `target` has the keyboard.
  testing::AssertionResult Press(HWND target, std::initializer_list<WORD> chord) const;

  testing::AssertionResult FocusMovesTo(HWND control) const;

  // The message box that the window opens next, once it has the keyboard.
  HWND NextBox() const;

  // A message box of the window, if one is open.
  HWND OpenBox() const;

  // Answers `box` with the keys and waits until it has gone.
  testing::AssertionResult Answer(HWND box, std::initializer_list<WORD> chord) const;

  // The program has done what the last answer set off and waits for the user, with no box
  // open. A sent message is answered only when the program next looks for messages, in its
  // own loop or in a box's: after two of them, a box that it was about to open is open.
  testing::AssertionResult Idle() const;

  // The exit code once the program has ended by itself; a box that it opens meanwhile
  // fails the wait.
  testing::AssertionResult EndsWith(DWORD expected_code) const;

 private:
  // A top-level window of this program, of the class and title, owned by `owner`.
  HWND FindOwnWindow(HWND owner, LPCWSTR window_class, std::string_view title) const;

  std::unique_ptr<platform::win32::Handle> process_;
  std::unique_ptr<platform::win32::Handle> thread_;
  DWORD thread_id_ = 0;
  HWND window_ = nullptr;
};

// `key` on the focused command, Yes (Enter, the default) to its `prompt`, and Enter on the
// box that follows, which says `outcome` in `style`; then the program waits for the user.
testing::AssertionResult SayYes(const Program& program, std::string_view prompt,
                                std::string_view outcome, const BoxStyle& style,
                                WORD key = VK_RETURN);

// The screen's DPI as Wine takes it from the user's settings when a program starts; the
// setting as it was comes back at the end.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi);
  ~ScreenDpi();
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

  bool Set() const { return set_; }

 private:
  static constexpr const wchar_t* kValue = L"LogPixels";
  HKEY key_ = nullptr;
  std::optional<DWORD> before_;
  bool set_ = false;
};

}  // namespace test_support
