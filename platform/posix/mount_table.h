// The file systems mounted here, as the kernel lists them in /proc/self/mountinfo.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

struct Mount {
  std::string mount_point;  // where it is mounted, escapes such as \040 undone
  std::string type;         // "ntfs3", "fuseblk", "nfs4" ...
  std::string source;       // "/dev/sdb1", or what the file system calls itself
  bool operator==(const Mount&) const = default;
};

// The mounts of a mountinfo text, in its order; lines that are not mountinfo lines are passed
// over.
std::vector<Mount> ParseMountInfo(std::string_view text);

// This process's mounts now; none when the table cannot be read.
std::vector<Mount> CurrentMounts();

}  // namespace platform::posix
