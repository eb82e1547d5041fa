// Where the component setup file is: "inf\sysoc.inf" under the Windows directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace component_file {

// The setup file's path under `windows_directory`, joined with exactly one backslash.
// No directory, no path: "" stays "".
std::string IniPathFor(std::string_view windows_directory);

// Where the setup file is, asked afresh each time.
struct IniLocation {
  // The Windows directories that this system offers: one, or none, or (a Linux desktop with
  // several Windows volumes mounted) several.
  std::vector<std::string> windows_directories;
  // The setup file's path under the one Windows directory; "" unless there is just one.
  std::string cIniPath;
  bool operator==(const IniLocation&) const = default;
};
IniLocation LocateIniFile();

// `cIniPath` as the user is shown it: as this system writes paths.
std::string ShownPath(const std::string& cIniPath);

// True when `cIniPath` names a regular file that can be read.
bool SetupFileIsReadable(const std::string& cIniPath);

}  // namespace component_file
