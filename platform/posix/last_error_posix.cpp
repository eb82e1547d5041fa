#include <cerrno>

#include "platform/last_error.h"
#include "platform/posix/last_error_setting.h"

namespace platform {
namespace {

thread_local std::uint32_t last_error = 0;

}  // namespace

std::uint32_t GetLastError() { return last_error; }

namespace posix {

void SetLastError(std::uint32_t code) { last_error = code; }

std::uint32_t ErrorCodeFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return kErrorAccessDenied;
    case EROFS:
      return kErrorWriteProtect;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file-size limit, met as a full disk is
      return kErrorDiskFull;
    case EWOULDBLOCK:  // another instance holds the lock
      return kErrorLockViolation;
    case ENOENT:
    case ENOTDIR:
      return kErrorFileNotFound;
    case ENOMEM:
      return kErrorNotEnoughMemory;
    default:
      return kErrorWriteFault;
  }
}

}  // namespace posix
}  // namespace platform
