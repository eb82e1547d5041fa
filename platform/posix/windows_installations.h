// Windows installations on the Windows volumes mounted here, for a program started where
// nothing names the Windows directory.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/mount_table.h"

namespace platform::posix {

// Whether a file system of this type is one that a Windows volume is mounted as: NTFS and FAT
// through the kernel, through FUSE on a block device (ntfs-3g: "fuseblk") or through fusefat.
// Network and pseudo file systems are not, so that looking at them cannot hang.
bool IsWindowsVolume(const Mount& mount);

// The Windows directories on the Windows volumes among `mounts`, in their order, each as this
// system writes its path: on each volume the folder that boot.ini's default= entry names
// when that folder holds inf\sysoc.inf, else each folder WINNT or WINDOWS in any letter case
// that holds it. A folder reached through two mounts counts once.
std::vector<std::string> WindowsDirectoriesOn(const std::vector<Mount>& mounts);

}  // namespace platform::posix
