// The Windows directory, as GetWindowsDirectoryA reports it.
#pragma once

#include <cstdint>

namespace platform {

// Copies the path of the Windows directory, ended by a NUL, into `buffer` and returns its
// length. When it does not fit, the buffer holds "" and the size needed (with the NUL) is
// returned. Where there is no Windows directory, the buffer holds "" and 0 is returned.
//
// On Windows this is kernel32's own. Elsewhere the directory is the value of WINDIR (the
// variable Windows itself sets to it), for instance a mounted Windows installation; unset
// or empty, there is none.
std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size);

}  // namespace platform
