// The real Kelto2000.exe, started as its own process and driven from the keyboard as a user
// drives it: keys go to the foreground window through SendInput, and what the program shows
// is read back from its windows, its message boxes and the screen. The setup file is the
// sample, put in place of <Windows directory>\inf\sysoc.inf for each test and taken away
// after it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "component_file/component_roster.h"
#include "main_window/texts.h"
#include "platform/win32/handle.h"
#include "platform/win32/text_conversion.h"

namespace {

namespace texts = main_window::texts;
using platform::win32::Handle;
using platform::win32::Narrow;
using platform::win32::Widen;

// The longest that one step may take: a window to appear, a key to take effect.
constexpr DWORD kStepTimeoutMs = 10000;
constexpr DWORD kPollMs = 20;

// The eight entries that the commands edit, in the order they process them.
const std::vector<std::string_view> kRoster(component_file::kComponentRoster.begin(),
                                            component_file::kComponentRoster.end());

// Polls `ready` until it gives something true, or the time is up: what it gave last.
template <typename Ready>
auto WaitFor(Ready ready, DWORD timeout_ms = kStepTimeoutMs) -> decltype(ready()) {
  const DWORD start = GetTickCount();
  for (;;) {
    auto result = ready();
    if (result || GetTickCount() - start >= timeout_ms) return result;
    Sleep(kPollMs);
  }
}

// Polls a check until it passes, or the time is up: its last result.
template <typename Check>
testing::AssertionResult Eventually(Check check) {
  testing::AssertionResult result = testing::AssertionFailure();
  WaitFor([&] {
    result = check();
    return static_cast<bool>(result);
  });
  return result;
}

// Wine sees the build's Unix paths on drive Z:.
std::wstring WindowsPath(std::string_view path) {
  std::wstring converted = Widen(path);
  if (!converted.empty() && converted.front() == L'/') converted.insert(0, L"Z:");
  std::replace(converted.begin(), converted.end(), L'/', L'\\');
  return converted;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::wstring ClassName(HWND window) {
  std::array<wchar_t, 64> name{};
  return {name.data(), static_cast<std::size_t>(GetClassNameW(window, name.data(), 64))};
}

// What a window is, for a failure message.
std::string Describe(HWND window) {
  if (!window) return "no window";
  return Narrow(ClassName(window) + L" \"" + WindowText(window) + L"\"");
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return std::nullopt;
  std::string bytes;
  std::array<char, 4096> chunk{};
  DWORD read = 0;
  while (ReadFile(file.Get(), chunk.data(), chunk.size(), &read, nullptr) && read > 0) {
    bytes.append(chunk.data(), read);
  }
  return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  const Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file.Valid() &&
         WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Strings one after the other, each ended by a NUL, as the profile functions list names.
std::vector<std::string> SplitAtNuls(const std::vector<char>& buffer, DWORD count) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < count && buffer[at] != '\0';) {
    names.emplace_back(&buffer[at]);
    at += names.back().size() + 1;
  }
  return names;
}

// Every value of a setup file, section by section and key by key, as kernel32 reads them.
using Values = std::map<std::string, std::map<std::string, std::string>>;

Values ReadValues(const std::string& ansi_path) {
  std::vector<char> buffer(64 * 1024);
  const auto size = static_cast<DWORD>(buffer.size());
  Values values;
  const DWORD sections = GetPrivateProfileSectionNamesA(buffer.data(), size, ansi_path.c_str());
  for (const std::string& section : SplitAtNuls(buffer, sections)) {
    const DWORD keys = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(), size,
                                                ansi_path.c_str());
    for (const std::string& key : SplitAtNuls(buffer, keys)) {
      std::vector<char> value(4096);
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(),
                               static_cast<DWORD>(value.size()), ansi_path.c_str());
      values[section][key] = value.data();
    }
  }
  return values;
}

// The sample put in place of the Windows folder's setup file; whatever stood there before
// comes back at the end.
class SetupFile {
 public:
  SetupFile() {
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), MAX_PATH);
    path_ = std::wstring(windows.data(), length) + L"\\inf\\sysoc.inf";
    ansi_path_ = platform::win32::ToAnsi(Narrow(path_)).value_or("");
    sample_ = ReadBytes(WindowsPath(KELTO_SAMPLE_SETUP_FILE)).value_or("");
    before_ = ReadBytes(path_);
    CreateDirectoryW((std::wstring(windows.data(), length) + L"\\inf").c_str(), nullptr);
    placed_ = !sample_.empty() && !ansi_path_.empty() && WriteBytes(path_, sample_);
  }
  ~SetupFile() {
    if (before_) {
      WriteBytes(path_, *before_);
    } else {
      DeleteFileW(path_.c_str());
    }
  }
  SetupFile(const SetupFile&) = delete;
  SetupFile& operator=(const SetupFile&) = delete;

  bool Placed() const { return placed_; }
  const std::wstring& Path() const { return path_; }
  const std::string& Sample() const { return sample_; }
  std::string Bytes() const { return ReadBytes(path_).value_or(""); }
  Values ReadValues() const { return ::ReadValues(ansi_path_); }
  bool Remove() const { return DeleteFileW(path_.c_str()) != FALSE; }

  // Open for reading and shared for reading only, the file cannot be opened for writing.
  Handle HoldAgainstWrites() const {
    return Handle(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  }

 private:
  std::wstring path_;
  std::string ansi_path_;
  std::string sample_;
  std::optional<std::string> before_;
  bool placed_ = false;
};

// Letter case of ASCII letters aside, as the setup file's names and flags are compared.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

// `value` with the four letters of its first ",HIDE," taken out, whatever their case.
std::optional<std::string> WithoutHideFlag(const std::string& value) {
  for (std::size_t at = 0; at + 6 <= value.size(); ++at) {
    if (SameIgnoringCase(std::string_view(value).substr(at, 6), ",HIDE,")) {
      return value.substr(0, at + 1) + value.substr(at + 5);
    }
  }
  return std::nullopt;
}

bool IsRosterEntry(const std::string& key) {
  return std::any_of(kRoster.begin(), kRoster.end(),
                     [&](std::string_view entry) { return SameIgnoringCase(key, entry); });
}

// The sample's values as make removable leaves them: the roster's entries in [Components]
// lose their flag, everything else stays.
testing::AssertionResult RemovableValues(const Values& original, Values* removable) {
  *removable = original;
  int edited = 0;
  for (auto& [key, value] : (*removable)["Components"]) {
    if (!IsRosterEntry(key)) continue;
    const std::optional<std::string> shown = WithoutHideFlag(value);
    if (!shown) return testing::AssertionFailure() << "the sample's " << key << " has no HIDE flag";
    value = *shown;
    ++edited;
  }
  if (edited != static_cast<int>(kRoster.size())) {
    return testing::AssertionFailure() << "the sample has " << edited << " of the eight entries";
  }
  return testing::AssertionSuccess();
}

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
  for (const WORD key : chord) Key(key, true);
  for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) Key(*key, false);
}

// A message box's buttons and icon, as MessageBox styles them.
struct BoxStyle {
  std::set<int> buttons;
  LPCWSTR icon;
  const char* name;
};
const BoxStyle kYesNoQuestion{{IDYES, IDNO}, IDI_QUESTION, "Yes/No with a question mark"};
const BoxStyle kOkExclamation{{IDOK}, IDI_EXCLAMATION, "OK with an exclamation mark"};
const BoxStyle kOkInformation{{IDOK}, IDI_ASTERISK, "OK with an information sign"};

// A rectangle of pixels, 0x00RRGGBB, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// Copies `height` rows of `width` pixels from `source` at (`left`, `top`) into a 32-bit
// picture.
Pixels CopyPixels(HDC source, int left, int top, int width, int height) {
  Pixels pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const platform::win32::Bitmap bitmap(
      CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const platform::win32::MemoryDc copy(CreateCompatibleDC(source));
  if (!bitmap || !copy || !bits) return pixels;
  const platform::win32::Selection selected(copy.get(), bitmap.get());
  if (!BitBlt(copy.get(), 0, 0, width, height, source, left, top, SRCCOPY)) return pixels;
  GdiFlush();
  const auto* words = static_cast<const std::uint32_t*>(bits);
  pixels.width = width;
  pixels.height = height;
  pixels.rgb.assign(words,
                    words + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::uint32_t& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  return pixels;
}

// What the screen shows of a window's client area.
Pixels ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const platform::win32::WindowDc screen(nullptr);
  return screen.Get() ? CopyPixels(screen.Get(), origin.x, origin.y, client.right, client.bottom)
                      : Pixels{};
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int difference = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    difference +=
        std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  }
  return difference;
}

// `icon` drawn at the size given on a background of `rgb`.
Pixels DrawnIcon(HICON icon, int width, int height, COLORREF rgb) {
  const platform::win32::WindowDc screen(nullptr);
  const platform::win32::MemoryDc dc(CreateCompatibleDC(screen.Get()));
  const platform::win32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!dc || !bitmap) return {};
  const platform::win32::Selection selected(dc.get(), bitmap.get());
  const platform::win32::Brush background(CreateSolidBrush(rgb));
  const RECT all{0, 0, width, height};
  FillRect(dc.get(), &all, background.get());
  DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  return CopyPixels(dc.get(), 0, 0, width, height);
}

// How far a drawn icon is from the system's `icon` drawn the same way on the same
// background.
int IconDistance(const Pixels& drawn, LPCWSTR icon) {
  if (drawn.rgb.empty()) return std::numeric_limits<int>::max();
  const std::uint32_t corner = drawn.At(0, 0);
  const Pixels expected =
      DrawnIcon(LoadIconW(nullptr, icon), drawn.width, drawn.height,
                RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF));
  if (expected.rgb.size() != drawn.rgb.size()) return std::numeric_limits<int>::max();
  int distance = 0;
  for (std::size_t i = 0; i < drawn.rgb.size(); ++i) {
    distance += ChannelDifference(drawn.rgb[i], expected.rgb[i]);
  }
  return distance;
}

// The message box icon that a box shows, once its icon control is on the screen: the one of
// the four that is drawn there, to within a step of each colour on average.
LPCWSTR ShownIcon(HWND box) {
  HWND icon_control = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) == L"Static" &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
      icon_control = child;
    }
  }
  if (!icon_control) return nullptr;
  return WaitFor([icon_control]() -> LPCWSTR {
    const Pixels drawn = ClientPixels(icon_control);
    for (LPCWSTR icon : {IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_HAND}) {
      if (IconDistance(drawn, icon) <= 3 * static_cast<int>(drawn.rgb.size())) return icon;
    }
    return nullptr;
  });
}

const char* IconName(LPCWSTR icon) {
  if (icon == IDI_QUESTION) return "question mark";
  if (icon == IDI_EXCLAMATION) return "exclamation mark";
  if (icon == IDI_ASTERISK) return "information sign";
  if (icon == IDI_HAND) return "stop sign";
  return "no icon";
}

// The icon of the program's resources at the size given.
platform::win32::Icon ProgramIcon(int width, int height) {
  const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> module(
      LoadLibraryExW(WindowsPath(KELTO_PROGRAM).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE),
      &FreeLibrary);
  if (!module) return nullptr;
  return platform::win32::Icon(static_cast<HICON>(
      LoadImageW(module.get(), L"KELTO2000", IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

// The window's caption bar shows `icon` somewhere near its left end: every pixel that the
// icon covers whatever lies under it is there, in its colour.
testing::AssertionResult CaptionShows(HWND window, HICON icon) {
  const int size_x = GetSystemMetrics(SM_CXSMICON);
  const int size_y = GetSystemMetrics(SM_CYSMICON);
  const Pixels on_black = DrawnIcon(icon, size_x, size_y, RGB(0, 0, 0));
  const Pixels on_white = DrawnIcon(icon, size_x, size_y, RGB(0xFF, 0xFF, 0xFF));
  if (on_black.rgb.empty() || on_white.rgb.empty()) return testing::AssertionFailure() << "no icon";
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const platform::win32::WindowDc screen(nullptr);
  const Pixels caption =
      CopyPixels(screen.Get(), outer.left, outer.top, 4 * size_x, client.y - outer.top);
  for (int top = 0; top + size_y <= caption.height; ++top) {
    for (int left = 0; left + size_x <= caption.width; ++left) {
      bool same = true;
      for (int y = 0; y < size_y && same; ++y) {
        for (int x = 0; x < size_x && same; ++x) {
          if (on_black.At(x, y) != on_white.At(x, y)) continue;  // not opaque
          same = ChannelDifference(caption.At(left + x, top + y), on_black.At(x, y)) <= 3 * 8;
        }
      }
      if (same) return testing::AssertionSuccess();
    }
  }
  return testing::AssertionFailure() << "the caption bar does not show the program's icon";
}

// The box shows `text` as its message, exactly, in the style of `style`.
testing::AssertionResult ShowsMessage(HWND box, std::string_view text, const BoxStyle& style) {
  if (!box) return testing::AssertionFailure() << "no message box";
  const std::wstring title = WindowText(box);
  const std::wstring shown = WindowText(GetDlgItem(box, 0xFFFF));
  if (title != Widen(texts::kTitle)) {
    return testing::AssertionFailure() << "the box's title is \"" << Narrow(title) << "\"";
  }
  if (shown != Widen(text)) {
    return testing::AssertionFailure() << "the box says\n" << Narrow(shown) << "\nnot\n" << text;
  }
  std::set<int> buttons;
  for (const int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
    if (HWND button = GetDlgItem(box, id); button && IsWindowVisible(button)) buttons.insert(id);
  }
  if (buttons != style.buttons) {
    return testing::AssertionFailure() << "the box's buttons are not those of " << style.name;
  }
  if (LPCWSTR icon = ShownIcon(box); icon != style.icon) {
    return testing::AssertionFailure()
           << "the box shows a " << IconName(icon) << ", not the icon of " << style.name;
  }
  return testing::AssertionSuccess();
}

// Kelto2000.exe, started with the test and ended with it if it is still running then.
class Program {
 public:
  Program() {
    const std::wstring path = WindowsPath(KELTO_PROGRAM);
    std::wstring command_line = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &started)) {
      process_ = std::make_unique<Handle>(started.hProcess);
      thread_ = std::make_unique<Handle>(started.hThread);
      thread_id_ = started.dwThreadId;
    }
  }
  ~Program() {
    if (process_ && WaitForSingleObject(process_->Get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_->Get(), 1);
      WaitForSingleObject(process_->Get(), kStepTimeoutMs);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The window shown and active, with the focus in it.
  testing::AssertionResult Shown() {
    if (!process_) return testing::AssertionFailure() << "Kelto2000.exe did not start";
    window_ = WaitFor([this] { return FindOwnWindow(nullptr, L"Kelto2000Form", texts::kTitle); });
    if (!window_) return testing::AssertionFailure() << "no window \"Kelto! 2000\" appeared";
    if (!WaitFor(
            [this] { return GetForegroundWindow() == window_ && IsChild(window_, Focus()); })) {
      return testing::AssertionFailure() << "the window did not become active with the focus";
    }
    return testing::AssertionSuccess();
  }

  HWND Window() const { return window_; }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_id_, &info) ? info.hwndFocus : nullptr;
  }

  // One of the window's buttons, by its caption.
  HWND Button(std::string_view caption) const {
    return FindWindowExW(window_, nullptr, L"Button", Widen(caption).c_str());
  }

  // Presses the keys while `target` has the keyboard.
  testing::AssertionResult Press(HWND target, std::initializer_list<WORD> chord) const {
    if (!WaitFor([target] { return GetForegroundWindow() == target; })) {
      return testing::AssertionFailure() << "the keys were for " << Describe(target) << ", but "
                                         << Describe(GetForegroundWindow()) << " has the keyboard";
    }
    PressChord(chord);
    return testing::AssertionSuccess();
  }

  testing::AssertionResult FocusMovesTo(HWND control) const {
    if (!control) return testing::AssertionFailure() << "no such control";
    if (WaitFor([&] { return Focus() == control; })) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the focus is on " << Describe(Focus()) << ", not on " << Describe(control);
  }

  // The message box that the window opens next, once it has the keyboard.
  HWND NextBox() const {
    HWND box = WaitFor([this] { return OpenBox(); });
    if (!box || !WaitFor([&] { return GetForegroundWindow() == box && IsChild(box, Focus()); })) {
      return nullptr;
    }
    return box;
  }

  // A message box of the window, if one is open.
  HWND OpenBox() const { return FindOwnWindow(window_, L"#32770", texts::kTitle); }

  // Answers `box` with the keys and waits until it has gone.
  testing::AssertionResult Answer(HWND box, std::initializer_list<WORD> chord) const {
    if (testing::AssertionResult pressed = Press(box, chord); !pressed) return pressed;
    if (WaitFor([box] { return !IsWindow(box); })) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the box did not close";
  }

  // The program has done what the last answer set off and waits for the user, with no box
  // open. A sent message is answered only when the program next looks for messages, in its
  // own loop or in a box's: after two of them, a box that it was about to open is open.
  testing::AssertionResult Idle() const {
    for (int round = 0; round < 2; ++round) {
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

  // The exit code once the program has ended by itself; a box that it opens meanwhile
  // fails the wait.
  testing::AssertionResult EndsWith(DWORD expected_code) const {
    if (!process_) return testing::AssertionFailure() << "Kelto2000.exe did not start";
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

 private:
  // A top-level window of this program, of the class and title, owned by `owner`.
  HWND FindOwnWindow(HWND owner, LPCWSTR window_class, std::string_view title) const {
    const std::wstring wide_title = Widen(title);
    for (HWND found = FindWindowExW(nullptr, nullptr, window_class, wide_title.c_str()); found;
         found = FindWindowExW(nullptr, found, window_class, wide_title.c_str())) {
      if (GetWindowThreadProcessId(found, nullptr) == thread_id_ &&
          GetWindow(found, GW_OWNER) == owner && IsWindowVisible(found)) {
        return found;
      }
    }
    return nullptr;
  }

  std::unique_ptr<Handle> process_;
  std::unique_ptr<Handle> thread_;
  DWORD thread_id_ = 0;
  HWND window_ = nullptr;
};

// `key` on the focused command, Yes (Enter, the default) to its `prompt`, and Enter on the
// box that follows, which says `outcome` in `style`; then the program waits for the user.
testing::AssertionResult SayYes(const Program& program, std::string_view prompt,
                                std::string_view outcome, const BoxStyle& style,
                                WORD key = VK_RETURN) {
  if (auto pressed = program.Press(program.Window(), {key}); !pressed) return pressed;
  HWND box = program.NextBox();
  if (auto asked = ShowsMessage(box, prompt, kYesNoQuestion); !asked) return asked;
  if (auto answered = program.Answer(box, {VK_RETURN}); !answered) return answered;
  box = program.NextBox();
  if (auto told = ShowsMessage(box, outcome, style); !told) return told;
  if (auto answered = program.Answer(box, {VK_RETURN}); !answered) return answered;
  return program.Idle();
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setup_file_.Placed()) << "the sample could not be put in place";
    original_ = setup_file_.ReadValues();
    ASSERT_FALSE(original_["Components"].empty());
  }

  SetupFile setup_file_;
  Values original_;
};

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
  const platform::win32::Icon icon =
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
    const Handle held = setup_file_.HoldAgainstWrites();
    ASSERT_TRUE(held.Valid());
    ASSERT_TRUE(SayYes(program, texts::kMakeRemovablePrompt, texts::ComponentsNotChanged(kRoster),
                       kOkExclamation));
  }
  EXPECT_EQ(setup_file_.Bytes(), setup_file_.Sample());

  // Space presses the focused button as Enter does.
  ASSERT_TRUE(setup_file_.Remove());
  ASSERT_TRUE(program.FocusMovesTo(command1));
  ASSERT_TRUE(SayYes(program, texts::kMakeRemovablePrompt,
                     texts::SetupFileNotFound(Narrow(setup_file_.Path())), kOkExclamation,
                     VK_SPACE));
  EXPECT_EQ(ReadBytes(setup_file_.Path()), std::nullopt) << "a setup file was made";

  // Alt+F4 closes the window, and with it the program.
  ASSERT_TRUE(program.Press(program.Window(), {VK_MENU, VK_F4}));
  EXPECT_TRUE(program.EndsWith(0));
}

// The screen's DPI as Wine takes it from the user's settings when a program starts; the
// setting as it was comes back at the end.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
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
  ~ScreenDpi() {
    if (!key_) return;
    if (before_) {
      RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*before_),
                     sizeof *before_);
    } else {
      RegDeleteValueW(key_, kValue);
    }
    RegCloseKey(key_);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

  bool Set() const { return set_; }

 private:
  static constexpr const wchar_t* kValue = L"LogPixels";
  HKEY key_ = nullptr;
  std::optional<DWORD> before_;
  bool set_ = false;
};

// The banner as the window should show it at its top left: the picture drawn `width` x
// `height` pixels, and white below it across the client area down to `white_to`.
struct BannerOnScreen {
  const Pixels& picture;
  int width;
  int height;
  int white_to;

  testing::AssertionResult IsShownIn(const Pixels& shown) const {
    if (shown.width < width || shown.height < white_to) {
      return testing::AssertionFailure()
             << "the client area is " << shown.width << " x " << shown.height << " pixels";
    }
    long long difference = 0;
    long long far_off = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int off = ChannelDifference(
            shown.At(x, y), picture.At(x * picture.width / width, y * picture.height / height));
        difference += off;
        if (off > 3 * 48) ++far_off;
      }
    }
    const long long area = static_cast<long long>(width) * height;
    if (width == picture.width && height == picture.height) {
      if (difference != 0) {
        return testing::AssertionFailure() << "the banner is not the picture pixel for pixel";
      }
    } else if (difference / area >= 24 || far_off >= area / 10) {
      // Drawn to scale, edges blur: close on the whole (a few steps of each colour on
      // average), and far off at the edges of the letters only.
      return testing::AssertionFailure()
             << "the banner is not the picture to scale: " << difference / area
             << " off on average, " << far_off << " pixels far off";
    }
    // A pixel's leeway for where the banner ends.
    for (int y = height + 1; y < white_to; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        if (shown.At(x, y) != 0xFFFFFF) {
          return testing::AssertionFailure() << "not white below the banner at " << x << ", " << y;
        }
      }
    }
    return testing::AssertionSuccess();
  }
};

// A label shows the form's white through it around its text, which covers far less than
// half of it: a label that paints a background of its own shows mostly that.
testing::AssertionResult ShowsTheFormThrough(const Pixels& shown, const RECT& label) {
  long long white = 0;
  long long all = 0;
  for (int y = std::max(0L, label.top); y < std::min<long>(label.bottom, shown.height); ++y) {
    for (int x = std::max(0L, label.left); x < std::min<long>(label.right, shown.width); ++x) {
      ++all;
      if (shown.At(x, y) == 0xFFFFFF) ++white;
    }
  }
  if (all > 0 && white * 2 > all) return testing::AssertionSuccess();
  return testing::AssertionFailure() << white << " of the label's " << all << " pixels are white";
}

// A control's place in the client area of its window.
RECT ClientRect(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class WindowLayoutTest : public testing::TestWithParam<int> {
 protected:
  // Twips as pixels at the DPI under test.
  double Px(double twips) const { return twips * GetParam() / 1440.0; }
};

// Edges sit at the nearest pixel: a distance in twips holds within a pixel.
#define EXPECT_PX(actual, twips_as_pixels) EXPECT_NEAR((actual), (twips_as_pixels), 1.0)

TEST_P(WindowLayoutTest, LaysOutBelowTheBannerInTwips) {
  const ScreenDpi dpi(static_cast<DWORD>(GetParam()));
  ASSERT_TRUE(dpi.Set());
  Program program;
  ASSERT_TRUE(program.Shown());
  const HWND window = program.Window();
  const RECT label1 =
      ClientRect(FindWindowExW(window, nullptr, L"Static", Widen(texts::kExplanation).c_str()));
  const RECT label2 =
      ClientRect(FindWindowExW(window, nullptr, L"Static", Widen(texts::VersionCaption()).c_str()));
  const RECT command1 = ClientRect(program.Button(texts::kCommand1Caption));
  const RECT command2 = ClientRect(program.Button(texts::kCommand2Caption));
  const RECT command3 = ClientRect(program.Button(texts::kCommand3Caption));
  RECT client{};
  GetClientRect(window, &client);
  const LONG right = client.right;

  // The banner is a 96-DPI picture of 6000 x 1350 twips, drawn to scale.
  const double banner_height = Px(1350);
  EXPECT_PX(right, Px(6000));
  EXPECT_PX(label1.left, Px(100));
  EXPECT_PX(label1.top, banner_height + Px(100));
  EXPECT_PX(label1.right - label1.left, right - Px(200));
  EXPECT_GT(label1.bottom - label1.top, 4 * Px(195)) << "the explanation is not wrapped";

  // The buttons keep their designed sizes, one row below the explanation.
  for (const RECT& button : {command1, command2, command3}) {
    EXPECT_PX(button.top, label1.bottom + Px(100));
    EXPECT_PX(button.bottom - button.top, Px(495));
    EXPECT_TRUE(button.left >= 0 && button.right <= right && button.bottom <= client.bottom);
  }
  EXPECT_PX(command1.right - command1.left, Px(2055));
  EXPECT_PX(command2.right - command2.left, Px(1695));
  EXPECT_PX(command3.right - command3.left, Px(1215));
  EXPECT_PX(command2.left - command1.right, Px(200));
  EXPECT_PX(command3.left - command2.right, Px(200));
  EXPECT_PX(command3.right, right - Px(200));

  EXPECT_PX(label2.right, right - Px(200));
  EXPECT_PX(label2.top, command1.bottom + Px(200));
  EXPECT_PX(client.bottom, label2.bottom + Px(50));

  // Centred, frame and all, in the work area.
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_NEAR(outer.left + outer.right, work.left + work.right, 2);
  EXPECT_NEAR(outer.top + outer.bottom, work.top + work.bottom, 2);

  // The banner on the screen is the picture, to scale; between it and the text, white.
  const platform::win32::Bitmap banner(
      static_cast<HBITMAP>(LoadImageW(nullptr, WindowsPath(KELTO_BANNER_PICTURE).c_str(),
                                      IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  BITMAP size{};
  ASSERT_TRUE(banner && GetObjectW(banner.get(), sizeof size, &size) == sizeof size);
  ASSERT_EQ(size.bmWidth, 400);
  ASSERT_EQ(std::abs(size.bmHeight), 90);
  const platform::win32::WindowDc screen(nullptr);
  const platform::win32::MemoryDc banner_dc(CreateCompatibleDC(screen.Get()));
  const platform::win32::Selection selected(banner_dc.get(), banner.get());
  const Pixels picture = CopyPixels(banner_dc.get(), 0, 0, 400, 90);
  ASSERT_EQ(picture.rgb.size(), 400u * 90u);
  const BannerOnScreen expected{picture, static_cast<int>(std::lround(Px(6000))),
                                static_cast<int>(std::lround(banner_height)),
                                static_cast<int>(label1.top)};
  // The first paint reaches the screen a moment after the window shows.
  EXPECT_TRUE(Eventually([&] { return expected.IsShownIn(ClientPixels(window)); }));
  for (const RECT& label : {label1, label2}) {
    EXPECT_TRUE(Eventually([&] { return ShowsTheFormThrough(ClientPixels(window), label); }));
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowLayoutTest, testing::Values(96, 120),
                         [](const testing::TestParamInfo<int>& info) {
                           return "At" + std::to_string(info.param) + "Dpi";
                         });

}  // namespace
