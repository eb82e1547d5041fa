/*
 * Answers where the Windows directory is from WINDIR when that is set and not empty, else from a
 * search of the mounted volumes. The call that fills a buffer succeeds only when exactly one
 * directory is found.
 */
#include <cstdlib>
#include <cstring>

#include "platform/posix/windows_installations.h"
#include "platform/posix/windows_path.h"
#include "platform/windows_directory.h"

namespace platform {

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  if (size > 0) buffer[0] = '\0';
  const std::vector<std::string> found = FindWindowsDirectories();
  if (found.size() != 1) return 0;
  const std::string& directory = found.front();
  // The NUL needs a byte too: for a path of 10 bytes, size 10 returns 11 and leaves the buffer an
  // empty string.
  if (directory.size() >= size) return static_cast<std::uint32_t>(directory.size() + 1);
  std::memcpy(buffer, directory.c_str(), directory.size() + 1);
  return static_cast<std::uint32_t>(directory.size());
}

std::vector<std::string> FindWindowsDirectories() {
  try {
    const char* directory = std::getenv("WINDIR");
    if (directory != nullptr && *directory != '\0') return {directory};
    return posix::WindowsDirectoriesOn(posix::CurrentMounts());
  } catch (...) {
    return {};  // out of memory: none can be had
  }
}

std::string SystemPath(const std::string& path) { return posix::ResolveWindowsPath(path); }

}  // namespace platform
