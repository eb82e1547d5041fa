// Windows paths on a mounted Windows volume, whose names Windows matches regardless of case.
#pragma once

#include <string>
#include <string_view>

namespace platform::posix {

// Maps a Windows path to this system's: backslashes become '/', and each component is
// matched against its folder's entries regardless of ASCII case, as on a mounted Windows
// volume, taking the name as the folder holds it. What cannot be matched is kept as written.
std::string ResolveWindowsPath(std::string_view path);

}  // namespace platform::posix
