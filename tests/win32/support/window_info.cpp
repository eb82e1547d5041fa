/*
 * Turns Unix paths into Wine ones and reads text, class and position off window handles; Describe
 * joins two of those readers into one line.
 */
#include "tests/win32/support/window_info.h"

#include <algorithm>
#include <array>

#include "platform/win32/text_conversion.h"

namespace test_support {

using platform::win32::Narrow;
using platform::win32::Widen;

std::wstring WindowsPath(std::string_view path) {
  std::wstring converted = Widen(path);
  // The drive goes in while the slash still leads: "/a/b" becomes "Z:/a/b", then "Z:\a\b".
  // Relative paths get no drive.
  if (!converted.empty() && converted.front() == L'/') converted.insert(0, L"Z:");
  std::replace(converted.begin(), converted.end(), L'/', L'\\');
  return converted;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // Cuts off the room for the closing NUL, and whatever went unused if the text shrank between the
  // two calls.
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::wstring ClassName(HWND window) {
  std::array<wchar_t, 64> name{};
  return {name.data(), static_cast<std::size_t>(GetClassNameW(window, name.data(), 64))};
}

std::string Describe(HWND window) {
  if (!window) return "no window";
  return Narrow(ClassName(window) + L" \"" + WindowText(window) + L"\"");
}

RECT ClientRect(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace test_support
