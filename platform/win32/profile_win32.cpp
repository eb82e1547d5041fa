// The profile functions of kernel32 itself. The program's UTF-8 crosses into the ANSI code
// page at the call and back. kernel32 keeps a file's text in Unicode and gives the ANSI
// function what the code page can hold of it ('?' for the rest, in a Unicode file): a value
// is handed over only when its ANSI form stands for the very text that the Unicode function
// reads, so that writing it back after an edit loses nothing.
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/last_error.h"
#include "platform/profile.h"
#include "platform/win32/handle.h"
#include "platform/win32/text_conversion.h"

namespace platform {
namespace {

using win32::FromAnsi;
using win32::ToAnsi;
using win32::Widen;

// A value that cannot be handed over as it stands: no text, and a count that no read of a
// whole value returns.
std::uint32_t NotGivenWhole(char* buffer, std::uint32_t size) {
  buffer[0] = '\0';
  return size;
}

std::wstring UnicodeValue(const std::string& section, const std::string& key,
                          const std::string& default_value, std::uint32_t size,
                          const std::string& file) {
  std::wstring value(size, L'\0');
  const DWORD count = ::GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                                 Widen(default_value).c_str(), value.data(), size,
                                                 Widen(file).c_str());
  value.resize(count < size ? count : size - 1);
  return value;
}

}  // namespace

std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& default_value, char* buffer,
                                       std::uint32_t size, const std::string& file) {
  if (size == 0) return 0;
  const std::optional<std::string> ansi_section = ToAnsi(section);
  const std::optional<std::string> ansi_key = ToAnsi(key);
  const std::optional<std::string> ansi_default = ToAnsi(default_value);
  const std::optional<std::string> ansi_file = ToAnsi(file);
  if (!ansi_section || !ansi_key || !ansi_default || !ansi_file) return NotGivenWhole(buffer, size);

  std::string ansi(size, '\0');
  const DWORD count =
      ::GetPrivateProfileStringA(ansi_section->c_str(), ansi_key->c_str(), ansi_default->c_str(),
                                 ansi.data(), size, ansi_file->c_str());
  ansi.resize(count < size ? count : size - 1);
  if (ansi.find('\0') != std::string::npos) return NotGivenWhole(buffer, size);
  const std::optional<std::string> value = FromAnsi(ansi);
  if (!value) return NotGivenWhole(buffer, size);
  // A value that fills the buffer may be cut short, which the caller finds out with more
  // room; one that does not must be the text itself.
  const bool filled = ansi.size() == size - 1;
  if (!filled && Widen(*value) != UnicodeValue(section, key, default_value, size, file)) {
    return NotGivenWhole(buffer, size);
  }

  // As the kernel32 call itself does, a value that does not fit is cut to the buffer.
  const std::size_t copied = value->size() < size ? value->size() : size - 1;
  std::memcpy(buffer, value->data(), copied);
  buffer[copied] = '\0';
  return static_cast<std::uint32_t>(copied);
}

bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& file) {
  const std::optional<std::string> ansi_section = ToAnsi(section);
  const std::optional<std::string> ansi_key = ToAnsi(key);
  const std::optional<std::string> ansi_value = ToAnsi(value);
  const std::optional<std::string> ansi_file = ToAnsi(file);
  if (!ansi_section || !ansi_key || !ansi_value || !ansi_file) {
    ::SetLastError(kErrorNoUnicodeTranslation);
    return false;
  }
  // On failure kernel32 has set its last error, which the caller reads next.
  return ::WritePrivateProfileStringA(ansi_section->c_str(), ansi_key->c_str(), ansi_value->c_str(),
                                      ansi_file->c_str()) != FALSE;
}

bool IsReadableProfileFile(const std::string& file) {
  const std::optional<std::string> ansi_file = ToAnsi(file);
  if (!ansi_file) return false;
  const win32::Handle handle(CreateFileA(ansi_file->c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return handle.Valid() && GetFileType(handle.Get()) == FILE_TYPE_DISK;
}

}  // namespace platform
