/*
 * Searches mounted volumes for Windows directories. Each volume of a Windows type yields
 * candidates: the folder its boot.ini names, or else folders with the two usual names. A candidate
 * counts only when it holds inf/sysoc.inf and its device and inode were not seen before. Paths go
 * through ResolveWindowsPath, since names on the volume may differ in letter case, and whatever
 * cannot be read drops out of the search without an error.
 */
#include "platform/posix/windows_installations.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/posix/profile_format.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/windows_path.h"

namespace platform::posix {
namespace {

std::optional<struct stat> Status(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return info;
}

bool IsFolder(const std::string& path) {
  const std::optional<struct stat> info = Status(path);
  return info && S_ISDIR(info->st_mode);
}

bool HoldsSetupFile(const std::string& folder) {
  const std::optional<struct stat> info = Status(ResolveWindowsPath(folder + "/inf/sysoc.inf"));
  return info && S_ISREG(info->st_mode);
}

// The folder that "default=multi(0)disk(0)rdisk(0)partition(1)\WINNT" in the section
// [boot loader] of the volume's boot.ini names: what follows the ARC path.
std::optional<std::string> BootIniDefault(const std::string& volume) {
  const std::optional<std::string> text = ReadRegularFile(ResolveWindowsPath(volume + "/boot.ini"));
  if (!text) return std::nullopt;
  const std::optional<EntryLocation> entry = FindEntry(*text, "boot loader", "default");
  if (!entry) return std::nullopt;
  const std::optional<std::string> text_value = ValueText(*text, *entry);
  if (!text_value) return std::nullopt;
  const std::string_view value = *text_value;
  // The last ')' ends the ARC path, so the example above leaves \WINNT; a value with no ')' is
  // taken whole.
  const std::size_t arc_end = value.rfind(')');
  const std::string_view folder =
      arc_end == std::string_view::npos ? value : value.substr(arc_end + 1);
  // An empty value or one of separators alone would lead to the volume's root, which is a folder
  // and would pass the check below.
  if (folder.find_first_not_of("\\/") == std::string_view::npos) return std::nullopt;
  const std::string path = ResolveWindowsPath(volume + "/" + std::string(folder));
  if (!IsFolder(path)) return std::nullopt;
  return path;
}

std::vector<std::string> CandidatesOn(const std::string& volume) {
  std::optional<std::string> named = BootIniDefault(volume);
  // A named folder without the setup file does not end the search: the usual names are still
  // tried.
  if (named && HoldsSetupFile(*named)) return {std::move(*named)};
  std::vector<std::string> candidates;
  for (const char* name : {"WINNT", "WINDOWS"}) {
    // The name as it is on the volume, whatever its letter case.
    const std::string path = ResolveWindowsPath(volume + "/" + name);
    if (IsFolder(path)) candidates.push_back(path);
  }
  return candidates;
}

}  // namespace

bool IsWindowsVolume(const Mount& mount) {
  constexpr std::array<std::string_view, 6> kTypes = {"ntfs",  "ntfs3",   "vfat",
                                                      "msdos", "fuseblk", "fuse.fusefat"};
  return std::ranges::find(kTypes, mount.type) != kTypes.end();
}

std::vector<std::string> WindowsDirectoriesOn(const std::vector<Mount>& mounts) {
  std::vector<std::string> found;
  std::set<std::pair<dev_t, ino_t>> seen;
  for (const Mount& mount : mounts) {
    if (!IsWindowsVolume(mount)) continue;
    for (const std::string& candidate : CandidatesOn(mount.mount_point)) {
      const std::optional<struct stat> info = Status(candidate);
      // The insert comes last, so only a folder that passed the other checks is marked as seen;
      // the same folder under a second mount then finds its device and inode taken and is skipped.
      if (!info || !HoldsSetupFile(candidate) ||
          !seen.insert({info->st_dev, info->st_ino}).second) {
        continue;
      }
      found.push_back(candidate);
    }
  }
  return found;
}

}  // namespace platform::posix
