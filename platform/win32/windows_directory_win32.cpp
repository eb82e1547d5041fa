#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/text_conversion.h"
#include "platform/windows_directory.h"

namespace platform {

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  buffer[0] = '\0';
  std::string ansi(size, '\0');
  const UINT length = ::GetWindowsDirectoryA(ansi.data(), size);
  if (length == 0 || length >= size) return length;
  ansi.resize(length);
  // A directory that the code page cannot name back is none that the profile calls could
  // reach.
  const std::optional<std::string> directory = win32::FromAnsi(ansi);
  if (!directory) return 0;
  if (directory->size() >= size) return static_cast<std::uint32_t>(directory->size() + 1);
  std::memcpy(buffer, directory->c_str(), directory->size() + 1);
  return static_cast<std::uint32_t>(directory->size());
}

std::vector<std::string> FindWindowsDirectories() {
  // The program's work buffer: room for any path Windows 2000 gives in UTF-8.
  constexpr std::uint32_t kLongestPath = 1024;
  std::string directory(kLongestPath, '\0');
  const std::uint32_t length = GetWindowsDirectoryA(directory.data(), kLongestPath);
  if (length == 0 || length >= kLongestPath) return {};
  directory.resize(length);
  return {directory};
}

std::string SystemPath(const std::string& path) { return path; }

}  // namespace platform
