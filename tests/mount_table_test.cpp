// The mount table as the kernel writes it, and which of its file systems are looked at for a
// Windows installation.
#include "platform/posix/mount_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/windows_installations.h"

namespace {

using platform::posix::IsWindowsVolume;
using platform::posix::Mount;
using platform::posix::ParseMountInfo;

TEST(MountTableTest, ReadsEachLineOfTheKernelsTable) {
  const std::string table =
      // No optional fields; then two of them.
      "22 1 259:2 / / rw,relatime - ext4 /dev/nvme0n1p2 rw\n"
      "95 75 7:0 / /media/user/WIN2000 rw,relatime shared:1 master:2 - fuseblk /dev/loop0 "
      "rw,user_id=0,group_id=0,allow_other,blksize=4096\n"
      // Spaces, a tab and a backslash in the mount point, escaped.
      "96 22 8:17 / /media/user/My\\040Disk\\011C\\134D rw - ntfs3 /dev/sdb1 rw,uid=1000\n"
      // The root of a bind mount is not the mount point.
      "97 22 8:18 /WINNT /mnt/winnt rw - vfat /dev/sdb2 rw\n"
      "98 22 0:43 / /mnt/fat rw,nosuid,nodev - fuse.fusefat fusefat rw,user_id=0\n"
      // Not mountinfo lines: too short, or no separator.
      "garbage\n"
      "99 22 0:50 / /mnt/x rw shared:3 nfs4 server:/x rw\n"
      "\n"
      "100 22 0:51 / /mnt/nas rw - cifs //nas/share rw";  // the last line has no line end
  const std::vector<Mount> expected = {
      {"/", "ext4", "/dev/nvme0n1p2"},
      {"/media/user/WIN2000", "fuseblk", "/dev/loop0"},
      {"/media/user/My Disk\tC\\D", "ntfs3", "/dev/sdb1"},
      {"/mnt/winnt", "vfat", "/dev/sdb2"},
      {"/mnt/fat", "fuse.fusefat", "fusefat"},
      {"/mnt/nas", "cifs", "//nas/share"},
  };
  EXPECT_EQ(ParseMountInfo(table), expected);
  EXPECT_TRUE(ParseMountInfo("").empty());
}

TEST(MountTableTest, OnlyWindowsVolumesAreLookedAt) {
  const struct {
    const char* type;
    bool windows;
  } cases[] = {
      {"ntfs", true},
      {"ntfs3", true},
      {"vfat", true},
      {"msdos", true},
      {"fuseblk", true},
      {"fuse.fusefat", true},
      {"ext4", false},
      {"btrfs", false},
      {"nfs4", false},
      {"cifs", false},
      {"smb3", false},
      {"fuse.sshfs", false},
      {"proc", false},
      {"sysfs", false},
      {"tmpfs", false},
      {"autofs", false},
      {"fuse.gvfsd-fuse", false},
      {"overlay", false},
      {"NTFS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(IsWindowsVolume({"/mnt", c.type, "x"}), c.windows);
  }
}

}  // namespace
