// Owners for what the POSIX layer opens: a file descriptor, a directory listing. Each is
// closed when its owner goes.
#pragma once

#include <dirent.h>

#include <memory>

namespace platform::posix {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();
  // Closes now and tells whether the close succeeded (a late write error shows here).
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace platform::posix
