/*
 * Gives tests a scratch folder, byte-exact file access, a temporary WINDIR and a child process
 * with a file size limit. TempDir and ScopedWindir undo their work in their destructors, while
 * RunWithFileSizeLimit leaves its changes in the child and hands back only an exit status.
 */
#include "tests/test_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kelto-test-XXXXXX").string();
  // mkdtemp puts the chosen name over the six X's in place, so it needs a writable buffer, and
  // creates the folder in the same step.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code reports a failure there instead of throwing out of the
  // destructor.
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Entries(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(path_) / relative)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFile(const std::string& path, std::string_view contents) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string SampleSetupFile() { return ReadFile(KELTO_SAMPLE_SETUP_FILE); }

ScopedWindir::ScopedWindir(const std::optional<std::string>& value) {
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
    // Stays 126 when `body` throws; 125 above means that the limit could not be set.
    int result = 126;
    try {
      result = body();
    } catch (...) {
    }
    // _exit skips the exit handlers and static destructors inherited from the test process. The
    // parent sees only the low 8 bits: 256 arrives as 0, and -1 as 255.
    _exit(result);
  }
  int status = 0;
  // A child killed by a signal has no exit status and gives -1, which no normal exit can, those
  // being 0 to 255.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace test_support
