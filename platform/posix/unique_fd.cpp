/*
 * Closing goes through Release(), which leaves -1 behind first, so a second Close() or the
 * destructor finds nothing to close, even after close() fails.
 */
#include "platform/posix/unique_fd.h"

#include <unistd.h>

namespace platform::posix {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() { Close(); }

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool UniqueFd::Close() {
  if (fd_ < 0) return true;
  const int fd = Release();
  return close(fd) == 0;
}

}  // namespace platform::posix
