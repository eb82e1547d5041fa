// How the POSIX stand-ins set what platform::GetLastError() tells.
#pragma once

#include <cstdint>

namespace platform::posix {

void SetLastError(std::uint32_t code);

// The Windows error code for an errno value: the code Windows gives the same failure.
std::uint32_t ErrorCodeFromErrno(int error);

}  // namespace platform::posix
