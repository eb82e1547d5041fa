#include "component_file/setup_file_location.h"

#include <array>

#include "component_file/work_buffer.h"
#include "platform/profile.h"
#include "platform/windows_directory.h"

namespace component_file {

std::string IniPathFor(std::string_view windows_directory) {
  // Without a directory the path would become "\inf\sysoc.inf", the root of some drive:
  // a place nobody asked for.
  if (windows_directory.empty()) return {};
  std::string path(windows_directory);
  if (path.back() != '\\') path += '\\';
  path += "inf\\sysoc.inf";
  return path;
}

IniLocation LocateIniFile() {
  WorkBuffer buffer{};
  platform::GetWindowsDirectoryA(buffer.data(), kWorkBufferSize);
  const std::string_view directory = TextBeforeNul(buffer);
  if (!directory.empty()) return {{std::string(directory)}, IniPathFor(directory)};
  // None, or several to choose from: which, the user is told.
  IniLocation location{platform::FindWindowsDirectories(), ""};
  if (location.windows_directories.size() == 1) {
    location.cIniPath = IniPathFor(location.windows_directories.front());
  }
  return location;
}

std::string ShownPath(const std::string& cIniPath) { return platform::SystemPath(cIniPath); }

bool SetupFileIsReadable(const std::string& cIniPath) {
  return !cIniPath.empty() && platform::IsReadableProfileFile(cIniPath);
}

}  // namespace component_file
