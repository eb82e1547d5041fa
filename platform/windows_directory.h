// The Windows directory, as GetWindowsDirectoryA reports it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Copies the path of the Windows directory, ended by a NUL, into `buffer` and returns its
// length. When it does not fit, the buffer holds "" and the size needed (with the NUL) is
// returned. Where there is no Windows directory, the buffer holds "" and 0 is returned.
//
// On Windows this is kernel32's own. Elsewhere it is the one of FindWindowsDirectories(),
// and none when that finds none or several.
std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size);

// Every Windows directory that this system offers. On Windows kernel32's one. Elsewhere the
// value of WINDIR (the variable Windows itself sets to it) when it is set and not empty;
// else each Windows 2000 installation on the Windows volumes mounted here
// (platform/posix/windows_installations.h).
std::vector<std::string> FindWindowsDirectories();

// `path` as this system writes it: on Windows as it stands; elsewhere the path of the file
// that it names on a mounted volume, with '/' and each name's real letter case.
std::string SystemPath(const std::string& path);

}  // namespace platform
