// Where the component setup file is: "inf\sysoc.inf" under the Windows directory.
#pragma once

#include <string>
#include <string_view>

namespace component_file {

// The setup file's path under `windows_directory`, joined with exactly one backslash.
// No directory, no path: "" stays "".
std::string IniPathFor(std::string_view windows_directory);

// The setup file's path under the Windows directory of this system, asked afresh each time;
// "" when there is no Windows directory.
std::string LocateIniFile();

// True when `cIniPath` names a regular file that can be read.
bool SetupFileIsReadable(const std::string& cIniPath);

}  // namespace component_file
