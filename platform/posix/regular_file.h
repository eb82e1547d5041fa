// Regular files under the POSIX profile layer: reading one without blocking, and replacing
// one so that a crash leaves either the old or the new version.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/unique_fd.h"

namespace platform::posix {

// Opens `path` for reading if it is a regular file (following links); a directory, FIFO or
// device is refused without blocking.
UniqueFd OpenRegularFile(const std::string& path);

// The absolute path of the file that `path` ends at, with every link followed; nullopt when
// nothing is there.
std::optional<std::string> RealPath(const std::string& path);

// The whole contents of the regular file at `path`; nullopt when it is not one or cannot be
// read.
std::optional<std::string> ReadRegularFile(const std::string& path);

// The whole contents of the file open at `fd`, which fstat described as `info`.
std::optional<std::string> ReadOpenFile(int fd, const struct stat& info);

// Replaces the contents of the regular file at `path` by `contents`. A link is followed:
// the file it ends at is replaced and the link stays. The new version is written to a new
// file beside it, flushed and renamed over it, with the old owner and permission bits. A file
// without write permission is refused. On any failure the old file is left as it was and
// false is returned, with errno telling why. On success `written`, when given, describes the
// new file as it stands (fstat).
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         struct stat* written = nullptr);

// Deletes the temporary files that ReplaceFileContents left beside `target` (a full path,
// links followed) when it was killed mid-write. Only call it while no write of `target`
// can be under way, that is under the lock.
void RemoveLeftoverTemporaries(const std::string& target);

}  // namespace platform::posix
