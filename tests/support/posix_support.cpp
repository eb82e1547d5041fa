/*
 * Changes process-wide settings for a test and confines the change. ScopedWindir restores WINDIR
 * in its destructor, so nested objects undo their changes in reverse order. RunWithFileSizeLimit
 * sets its limit in a forked child, leaving the test process able to write files of the usual
 * size.
 */
#include "tests/support/posix_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace test_support {

ScopedWindir::ScopedWindir(const std::optional<std::string>& value) {
  // Copied into a string, since a later setenv may invalidate the pointer from getenv.
  if (const char* old = std::getenv("WINDIR")) saved_ = old;
  if (value) {
    setenv("WINDIR", value->c_str(), 1);
  } else {
    unsetenv("WINDIR");
  }
}

ScopedWindir::~ScopedWindir() {
  if (saved_) {
    setenv("WINDIR", saved_->c_str(), 1);
  } else {
    unsetenv("WINDIR");
  }
}

int RunWithFileSizeLimit(long max_file_bytes, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // A write past the limit then fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(max_file_bytes), static_cast<rlim_t>(max_file_bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    int result = 126;
    try {
      result = body();
    } catch (...) {
    }
    _exit(result);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace test_support
