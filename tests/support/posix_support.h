// What only the Linux build's tests need: WINDIR for the length of a test, and a run in a
// child process in which writing files really fails. The files are in files.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tests/support/files.h"

namespace test_support {

// Sets WINDIR (or unsets it, for nullopt) until destroyed, then puts back what was there.
class ScopedWindir {
 public:
  explicit ScopedWindir(const std::optional<std::string>& value);
  ~ScopedWindir();
  ScopedWindir(const ScopedWindir&) = delete;
  ScopedWindir& operator=(const ScopedWindir&) = delete;

 private:
  std::optional<std::string> saved_;
};

// Runs `body` in a child process in which no file may grow beyond `max_file_bytes`, so that
// writing a larger file fails as on a full disk; this holds for root as well. Returns the
// value `body` returned, or -1 when the child did not end normally.
int RunWithFileSizeLimit(long max_file_bytes, const std::function<int()>& body);

}  // namespace test_support
