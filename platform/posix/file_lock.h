// The lock that keeps two instances of this program from writing one file at the same time.
// It is a lock file beside the target, "<target>.kelto-lock", held with flock() for the
// length of one write and removed when released. The kernel drops a flock() lock when its
// holder dies, so a lock file left behind by a killed process blocks nobody.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/posix/unique_fd.h"

namespace platform::posix {

class FileLock {
 public:
  // Locks `target` (a full path, links already followed), waiting at most `wait` while
  // another instance holds it. nullopt when the lock cannot be had, with errno telling why
  // (EWOULDBLOCK: another instance held it all along): the caller must not write then.
  static std::optional<FileLock> Acquire(const std::string& target, std::chrono::milliseconds wait);

  // The lock file that guards `target`.
  static std::string LockPathFor(const std::string& target);

  FileLock(FileLock&& other) noexcept = default;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Removes the lock file while still holding it, then unlocks.
  ~FileLock();

 private:
  FileLock(std::string path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}

  std::string path_;
  UniqueFd fd_;
};

}  // namespace platform::posix
