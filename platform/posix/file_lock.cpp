#include "platform/posix/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform::posix {
namespace {

constexpr std::chrono::milliseconds kRetryPause{2};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string FileLock::LockPathFor(const std::string& target) { return target + ".kelto-lock"; }

std::optional<FileLock> FileLock::Acquire(const std::string& target,
                                          std::chrono::milliseconds wait) {
  const std::string path = LockPathFor(target);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // O_NOFOLLOW: a link planted at the lock's name must not make us create a file
    // elsewhere. NFS grants an exclusive flock() only on a file open for writing; a lock
    // file left behind by another user may only be open for reading, which is enough
    // elsewhere.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    UniqueFd fd(open(path.c_str(), O_RDWR | kFlags, 0644));
    if (!fd.Valid() && errno == EACCES) fd = UniqueFd(open(path.c_str(), O_RDONLY | kFlags, 0644));
    if (!fd.Valid()) return std::nullopt;
    struct stat held;
    if (fstat(fd.Get(), &held) != 0) return std::nullopt;
    if (!S_ISREG(held.st_mode)) {
      errno = EINVAL;  // something else planted at the lock's name
      return std::nullopt;
    }
    // A lock file of ours that a killed writer left behind under a strict umask must not
    // shut out other users.
    if (held.st_uid == geteuid() && (held.st_mode & 0777) != 0644) fchmod(fd.Get(), 0644);
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
      // The holder before us removes the lock file before it unlocks: a lock on a file that
      // is no longer at the path guards nothing, so start again with the file that is.
      struct stat current;
      if (lstat(path.c_str(), &current) == 0 && SameFile(current, held)) {
        return FileLock(path, std::move(fd));
      }
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return std::nullopt;
    }
    fd.Close();
    std::this_thread::sleep_for(kRetryPause);
  }
}

FileLock::~FileLock() {
  if (fd_.Valid()) unlink(path_.c_str());
}

}  // namespace platform::posix
