#include "platform/windows_directory.h"

#include <cstdlib>
#include <cstring>

namespace platform {

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  if (size > 0) buffer[0] = '\0';
  const char* directory = std::getenv("WINDIR");
  if (directory == nullptr || *directory == '\0') return 0;
  const std::size_t length = std::strlen(directory);
  if (length >= size) return static_cast<std::uint32_t>(length + 1);
  std::memcpy(buffer, directory, length + 1);
  return static_cast<std::uint32_t>(length);
}

}  // namespace platform
