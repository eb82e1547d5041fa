// What the tests read off windows, and the paths that Wine gives the build's files.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace test_support {

// Wine sees the build's Unix paths on drive Z:.
std::wstring WindowsPath(std::string_view path);

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// What a window is, for a failure message.
std::string Describe(HWND window);

// A control's place in the client area of its window.
RECT ClientRect(HWND control);

}  // namespace test_support
