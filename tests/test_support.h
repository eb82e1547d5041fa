// Helpers shared by the tests: a scratch folder, files in it, WINDIR for the length of a
// test, and a run in a child process in which writing files really fails.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A new folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
  // The names of the entries in the folder `relative` (the folder itself by default), sorted.
  std::vector<std::string> Entries(std::string_view relative = "") const;

 private:
  std::string path_;
};

// Writes `contents` to `path`, creating the folders above it.
void WriteFile(const std::string& path, std::string_view contents);
std::string ReadFile(const std::string& path);

// The sample setup file shipped in examples/ (CRLF line endings, all eight entries hidden).
std::string SampleSetupFile();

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
