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

std::string LocateIniFile() {
  WorkBuffer buffer{};
  platform::GetWindowsDirectoryA(buffer.data(), kWorkBufferSize);
  return IniPathFor(TextBeforeNul(buffer));
}

bool SetupFileIsReadable(const std::string& cIniPath) {
  return !cIniPath.empty() && platform::IsReadableProfileFile(cIniPath);
}

}  // namespace component_file
