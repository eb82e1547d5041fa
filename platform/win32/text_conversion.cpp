#include "platform/win32/text_conversion.h"

#include <windows.h>

namespace platform::win32 {
namespace {

std::optional<std::wstring> ToUtf16(UINT code_page, DWORD flags, std::string_view text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(code_page, flags, text.data(), size, wide.data(), length) != length) {
    return std::nullopt;
  }
  return wide;
}

// In the ANSI code page without best-fit look-alikes; nullopt when a character is missing.
std::optional<std::string> Utf16ToAnsi(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, &used_default);
  if (length <= 0 || used_default) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length,
                          nullptr, &used_default) != length ||
      used_default) {
    return std::nullopt;
  }
  return ansi;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  return ToUtf16(CP_UTF8, 0, utf8).value_or(std::wstring());
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::optional<std::string> ToAnsi(std::string_view utf8) {
  // Windows 2000 drops bytes that are not UTF-8 (it knows no MB_ERR_INVALID_CHARS for UTF-8
  // before SP4), and later versions put U+FFFD in their place: either way the text must
  // come back the same.
  const std::wstring wide = Widen(utf8);
  if (Narrow(wide) != utf8) return std::nullopt;
  std::optional<std::string> ansi = Utf16ToAnsi(wide);
  if (ansi && ToUtf16(CP_ACP, MB_ERR_INVALID_CHARS, *ansi) != wide) return std::nullopt;
  return ansi;
}

std::optional<std::string> FromAnsi(std::string_view ansi) {
  const std::optional<std::wstring> wide = ToUtf16(CP_ACP, MB_ERR_INVALID_CHARS, ansi);
  if (!wide || Utf16ToAnsi(*wide) != ansi) return std::nullopt;
  return Narrow(*wide);
}

}  // namespace platform::win32
