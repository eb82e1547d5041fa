// The program's UTF-8 text and the two encodings Windows speaks: UTF-16 for the ...W
// functions, and the ANSI code page (CP_ACP) for the three ...A functions of kernel32.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The text in the ANSI code page, or nullopt when the code page cannot hold all of it:
// Windows would put '?' or a look-alike in place of what is missing.
std::optional<std::string> ToAnsi(std::string_view utf8);

// The ANSI text in UTF-8, or nullopt when it would not come back the same: bytes that are
// no character of the code page, or characters that convert back to other bytes. Text that
// is written back after an edit must convert both ways unchanged.
std::optional<std::string> FromAnsi(std::string_view ansi);

}  // namespace platform::win32
