/*
 * Starts the program under test as its own process, sends it keys through the system's input and
 * judges it from outside by its windows. Shown finds the main window and keeps it in window_, on
 * which the button and box lookups depend, so it has to come before them. The other process reacts
 * in its own time, so each step waits for a state before it acts or reports. SayYes chains these
 * steps into one whole question and answer. ScreenDpi stands apart: it changes a setting of the
 * user for as long as it lives.
 */
#include "tests/win32/support/program.h"

#include <string>
#include <type_traits>

#include "main_window/texts.h"
#include "platform/win32/text_conversion.h"
#include "tests/win32/support/screen_pixels.h"
#include "tests/win32/support/waiting.h"
#include "tests/win32/support/window_info.h"

namespace test_support {
namespace {

namespace texts = main_window::texts;
using platform::win32::Handle;
using platform::win32::Narrow;
using platform::win32::Widen;

// SendInput goes to whichever window has the keyboard, so the caller has to make sure of the
// foreground first. The virtual key decides what is pressed; the scan code only goes along, for
// targets that look at it in the key message.
void Key(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof input);
}

// The keys of a chord go down in order and come up the other way round.
void PressChord(std::initializer_list<WORD> chord) {
  // For {VK_MENU, 'Y'} this gives Alt down, Y down, Y up, Alt up: the modifier is held for as long
  // as the key it modifies.
  for (const WORD key : chord) Key(key, true);
  for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) Key(*key, false);
}

}  // namespace

// The IDI_ values are resource identifiers cast to pointers, not loaded icons, so a style's icon
// can be compared with == to what ShownIcon returns.
const BoxStyle kYesNoQuestion{{IDYES, IDNO}, IDI_QUESTION, "Yes/No with a question mark"};
const BoxStyle kOkExclamation{{IDOK}, IDI_EXCLAMATION, "OK with an exclamation mark"};
const BoxStyle kOkInformation{{IDOK}, IDI_ASTERISK, "OK with an information sign"};

// Stops at the first mismatch and describes it. A null box, which is what NextBox returns when it
// gives up, is a failure here, so callers can pass its result on unchecked.
testing::AssertionResult ShowsMessage(HWND box, std::string_view text, const BoxStyle& style) {
  if (!box) return testing::AssertionFailure() << "no message box";
  const std::wstring title = WindowText(box);
  // The message is read from the child with the ID 0xFFFF, the same one that Idle and EndsWith
  // quote from.
  const std::wstring shown = WindowText(GetDlgItem(box, 0xFFFF));
  if (title != Widen(texts::kTitle)) {
    return testing::AssertionFailure() << "the box's title is \"" << Narrow(title) << "\"";
  }
  if (shown != Widen(text)) {
    return testing::AssertionFailure() << "the box says\n" << Narrow(shown) << "\nnot\n" << text;
  }
  // The visible buttons are compared as a whole set, so one too many fails like one too few: OK
  // and Cancel do not pass for {IDOK}.
  std::set<int> buttons;
  for (const int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
    if (HWND button = GetDlgItem(box, id); button && IsWindowVisible(button)) buttons.insert(id);
  }
  if (buttons != style.buttons) {
    return testing::AssertionFailure() << "the box's buttons are not those of " << style.name;
  }
  // This check comes last because ShownIcon may have to wait until the icon is drawn, while the
  // others read what is there at once.
  if (LPCWSTR icon = ShownIcon(box); icon != style.icon) {
    return testing::AssertionFailure()
           << "the box shows a " << IconName(icon) << ", not the icon of " << style.name;
  }
  return testing::AssertionSuccess();
}

// The program is mapped as data only, so none of its code runs. Without LR_SHARED the loaded icon
// belongs to the caller and outlives the module, which is released on return.
form::win32::IconHandle ProgramIcon(int width, int height) {
  const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> module(
      LoadLibraryExW(WindowsPath(KELTO_PROGRAM).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE),
      &FreeLibrary);
  if (!module) return nullptr;
  return form::win32::IconHandle(static_cast<HICON>(
      LoadImageW(module.get(), L"KELTO2000", IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

Program::Program() {
  const std::wstring path = WindowsPath(KELTO_PROGRAM);
  // CreateProcessW may write into the command line, so it gets a buffer of its own. The quotes
  // keep a path with spaces together as one argument.
  std::wstring command_line = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // On failure process_ stays null, which Shown and EndsWith report; a constructor could not
  // return an assertion result.
  if (CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &started)) {
    process_ = std::make_unique<Handle>(started.hProcess);
    thread_ = std::make_unique<Handle>(started.hThread);
    thread_id_ = started.dwThreadId;
  }
}

Program::~Program() {
  // A timeout of zero only asks whether the process still runs. TerminateProcess returns before
  // the process is gone, hence the second wait, which keeps it from overlapping with the next
  // test's program.
  if (process_ && WaitForSingleObject(process_->Get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_->Get(), 1);
    WaitForSingleObject(process_->Get(), kStepTimeoutMs);
  }
}

testing::AssertionResult Program::Shown() {
  if (!process_) return testing::AssertionFailure() << "Kelto2000.exe did not start";
  window_ = WaitFor([this] { return FindOwnWindow(nullptr, L"Kelto2000Form", texts::kTitle); });
  if (!window_) return testing::AssertionFailure() << "no window \"Kelto! 2000\" appeared";
  // IsChild is false for the window itself and for null, so the focus has to be on one of the
  // window's controls.
  if (!WaitFor([this] { return GetForegroundWindow() == window_ && IsChild(window_, Focus()); })) {
    return testing::AssertionFailure() << "the window did not become active with the focus";
  }
  return testing::AssertionSuccess();
}

// GetFocus knows only the calling thread's input, so the focus is asked of the program's GUI
// thread by its ID.
HWND Program::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread_id_, &info) ? info.hwndFocus : nullptr;
}

// The caption is matched against the control's window text, so the ampersand of an access key has
// to be part of it.
HWND Program::Button(std::string_view caption) const {
  return FindWindowExW(window_, nullptr, L"Button", Widen(caption).c_str());
}

// Returns once the keys are sent, not once they have taken effect; FocusMovesTo, NextBox, Answer
// or EndsWith waits for that.
testing::AssertionResult Program::Press(HWND target, std::initializer_list<WORD> chord) const {
  if (!WaitFor([target] { return GetForegroundWindow() == target; })) {
    return testing::AssertionFailure() << "the keys were for " << Describe(target) << ", but "
                                       << Describe(GetForegroundWindow()) << " has the keyboard";
  }
  PressChord(chord);
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::FocusMovesTo(HWND control) const {
  // Focus() is null when nothing has the focus, so a missing control would otherwise count as
  // focused.
  if (!control) return testing::AssertionFailure() << "no such control";
  if (WaitFor([&] { return Focus() == control; })) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the focus is on " << Describe(Focus()) << ", not on " << Describe(control);
}

// OpenBox would also find the previous box while that is still closing, so this is called after
// Answer has seen it go.
HWND Program::NextBox() const {
  HWND box = WaitFor([this] { return OpenBox(); });
  if (!box || !WaitFor([&] { return GetForegroundWindow() == box && IsChild(box, Focus()); })) {
    return nullptr;
  }
  return box;
}

testing::AssertionResult Program::Answer(HWND box, std::initializer_list<WORD> chord) const {
  if (testing::AssertionResult pressed = Press(box, chord); !pressed) return pressed;
  if (WaitFor([box] { return !IsWindow(box); })) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the box did not close";
}

testing::AssertionResult Program::Idle() const {
  for (int round = 0; round < 2; ++round) {
    // WM_NULL asks for nothing, so the reply itself is the sign of life. The time limit keeps a
    // hung program from hanging the test.
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored)) {
      return testing::AssertionFailure() << "the program does not answer";
    }
  }
  if (HWND box = OpenBox()) {
    return testing::AssertionFailure()
           << "a box is open: " << Narrow(WindowText(GetDlgItem(box, 0xFFFF)));
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Program::EndsWith(DWORD expected_code) const {
  if (!process_) return testing::AssertionFailure() << "Kelto2000.exe did not start";
  // Either event ends the wait, so an unexpected box is reported without waiting out the time
  // limit. `ended` is true for both, which is why the box is looked for first.
  const bool ended = WaitFor([this] {
    return OpenBox() != nullptr || WaitForSingleObject(process_->Get(), 0) == WAIT_OBJECT_0;
  });
  if (HWND box = OpenBox()) {
    return testing::AssertionFailure()
           << "it asked: " << Narrow(WindowText(GetDlgItem(box, 0xFFFF)));
  }
  if (!ended) return testing::AssertionFailure() << "the program did not end";
  DWORD code = 0;
  GetExitCodeProcess(process_->Get(), &code);
  if (code != expected_code) return testing::AssertionFailure() << "it ended with " << code;
  return testing::AssertionSuccess();
}

HWND Program::FindOwnWindow(HWND owner, LPCWSTR window_class, std::string_view title) const {
  const std::wstring wide_title = Widen(title);
  // Other programs can have windows of the same class and title, so the search goes on from each
  // match until thread, owner and visibility fit too.
  for (HWND found = FindWindowExW(nullptr, nullptr, window_class, wide_title.c_str()); found;
       found = FindWindowExW(nullptr, found, window_class, wide_title.c_str())) {
    if (GetWindowThreadProcessId(found, nullptr) == thread_id_ &&
        GetWindow(found, GW_OWNER) == owner && IsWindowVisible(found)) {
      return found;
    }
  }
  return nullptr;
}
// #32770 is the system's dialog class, which message boxes share with other dialogs; the owner and
// title narrow it down.
HWND Program::OpenBox() const { return FindOwnWindow(window_, L"#32770", texts::kTitle); }

testing::AssertionResult SayYes(const Program& program, std::string_view prompt,
                                std::string_view outcome, const BoxStyle& style, WORD key) {
  if (auto pressed = program.Press(program.Window(), {key}); !pressed) return pressed;
  HWND box = program.NextBox();
  if (auto asked = ShowsMessage(box, prompt, kYesNoQuestion); !asked) return asked;
  if (auto answered = program.Answer(box, {VK_RETURN}); !answered) return answered;
  box = program.NextBox();
  if (auto told = ShowsMessage(box, outcome, style); !told) return told;
  if (auto answered = program.Answer(box, {VK_RETURN}); !answered) return answered;
  return program.Idle();
}

// Has to be constructed before the Program that should see the setting. If the key cannot be
// opened, Set() stays false and the destructor does nothing.
ScreenDpi::ScreenDpi(DWORD dpi) {
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
    key_ = nullptr;
    return;
  }
  // before_ stays empty when there was no such value; the destructor then deletes the value
  // instead of writing one back.
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (RegQueryValueExW(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
          ERROR_SUCCESS &&
      type == REG_DWORD) {
    before_ = value;
  }
  set_ = RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                        sizeof dpi) == ERROR_SUCCESS;
}

ScreenDpi::~ScreenDpi() {
  if (!key_) return;
  if (before_) {
    RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*before_),
                   sizeof *before_);
  } else {
    RegDeleteValueW(key_, kValue);
  }
  RegCloseKey(key_);
}

}  // namespace test_support
