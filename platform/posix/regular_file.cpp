#include "platform/posix/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform::posix {
namespace {

// A new version of a file is written to "<file>.kelto-XXXXXX" beside it.
constexpr std::string_view kTemporarySuffix = ".kelto-";

// An absolute path's folder and the name in it.
struct FolderAndName {
  std::string folder;
  std::string name;
};

std::optional<FolderAndName> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return FolderAndName{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename in `folder` durable.
bool SyncFolder(const std::string& folder) {
  UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.Valid() && fsync(dir.Get()) == 0;
}

}  // namespace

UniqueFd OpenRegularFile(const std::string& path) {
  // Only a regular file is opened at all: opening a device or a FIFO can have effects of its
  // own. O_NONBLOCK keeps a FIFO swapped in after the check from making the open wait, and
  // fstat catches the swap.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return UniqueFd();
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;  // no file the profile functions can use
    return UniqueFd();
  }
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid() || fstat(fd.Get(), &info) != 0) return UniqueFd();
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;
    return UniqueFd();
  }
  return fd;
}

std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real) == nullptr) return std::nullopt;
  return std::string(real);
}

std::optional<std::string> ReadRegularFile(const std::string& path) {
  const UniqueFd fd = OpenRegularFile(path);
  struct stat info;
  if (!fd.Valid() || fstat(fd.Get(), &info) != 0) return std::nullopt;
  return ReadOpenFile(fd.Get(), info);
}

std::optional<std::string> ReadOpenFile(int fd, const struct stat& info) {
  // One read() asks for the size the file has now and a byte more: a regular file returns
  // less only at its end, so a file that keeps its size takes exactly one call. A file that
  // grows or shrinks meanwhile is read on to its end.
  const auto expected = static_cast<std::size_t>(info.st_size);
  std::string contents;
  std::size_t have = 0;
  std::size_t wanted = expected + 1;
  for (;;) {
    contents.resize(have + wanted);
    const ssize_t got = read(fd, contents.data() + have, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    have += static_cast<std::size_t>(got);
    if (got == 0 || (have == expected && static_cast<std::size_t>(got) < wanted)) break;
    wanted = std::max<std::size_t>(have, 65536);
  }
  contents.resize(have);
  return contents;
}

bool ReplaceFileContents(const std::string& path, std::string_view contents, struct stat* written) {
  const std::optional<std::string> target = RealPath(path);
  if (!target) return false;
  struct stat original;
  if (stat(target->c_str(), &original) != 0) return false;
  if (!S_ISREG(original.st_mode)) {
    errno = EINVAL;
    return false;
  }
  // The new file would replace the old one through its folder, whatever the old one allows.
  // Refuse as Windows refuses a read-only file: one nobody may write (even root), or one this
  // user may not write.
  if ((original.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  if (faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return false;

  const std::optional<FolderAndName> parts = SplitPath(*target);
  if (!parts) return false;
  std::string temporary = *target + std::string(kTemporarySuffix) + "XXXXXX";
  UniqueFd fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.Valid()) return false;

  // The new file takes the old one's owner and permission bits. Where the file system gives
  // every file the same ones (a mounted FAT or NTFS volume), there is nothing to change, and
  // changing them might not be allowed.
  const bool attributes_kept = [&] {
    struct stat fresh;
    if (fstat(fd.Get(), &fresh) != 0) return false;
    if ((fresh.st_uid != original.st_uid || fresh.st_gid != original.st_gid) &&
        fchown(fd.Get(), original.st_uid, original.st_gid) != 0) {
      return false;
    }
    return (fresh.st_mode & 07777) == (original.st_mode & 07777) ||
           fchmod(fd.Get(), original.st_mode & 07777) == 0;
  }();
  // What the new file is, taken before it is closed: a rename changes none of it.
  struct stat new_file;
  const bool in_place = attributes_kept && WriteAll(fd.Get(), contents) && fsync(fd.Get()) == 0 &&
                        fstat(fd.Get(), &new_file) == 0 && fd.Close() &&
                        rename(temporary.c_str(), target->c_str()) == 0;
  if (!in_place) {
    const int error = errno;
    // Closed first: a FUSE volume (ntfs-3g) keeps a removed file that is still open under a
    // hidden name, which a full volume has no room for.
    fd.Close();
    unlink(temporary.c_str());
    errno = error;
    return false;
  }
  // The new contents are in place; a folder that cannot be flushed does not undo that.
  SyncFolder(parts->folder);
  if (written != nullptr) *written = new_file;
  return true;
}

void RemoveLeftoverTemporaries(const std::string& target) {
  const std::optional<FolderAndName> parts = SplitPath(target);
  if (!parts) return;
  const std::string prefix = parts->name + std::string(kTemporarySuffix);
  const UniqueDir listing(opendir(parts->folder.c_str()));
  if (!listing) return;
  // mkostemp() fills in six letters and digits.
  const auto is_temporary = [&prefix](std::string_view name) {
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  };
  while (const dirent* entry = readdir(listing.get())) {
    struct stat info;
    if (is_temporary(entry->d_name) &&
        fstatat(dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      unlinkat(dirfd(listing.get()), entry->d_name, 0);
    }
  }
}

}  // namespace platform::posix
