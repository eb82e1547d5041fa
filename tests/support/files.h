// Files for the tests of both builds: a scratch folder, files in it, and the sample setup
// file. Paths are UTF-8, the program's own text, joined with the system's separator.
#pragma once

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
  // `relative` (with '/' between its names) inside the folder.
  std::string operator/(std::string_view relative) const;
  // The names of the entries in the folder `relative` (the folder itself by default), sorted.
  std::vector<std::string> Entries(std::string_view relative = "") const;

 private:
  std::string path_;
};

// Writes `contents` to `path`, creating the folders above it.
void WriteFile(const std::string& path, std::string_view contents);
std::string ReadFile(const std::string& path);
// The file's bytes; nullopt when there is none that can be read.
std::optional<std::string> ReadFileIfAny(const std::string& path);

// The sample setup file shipped in examples/ (CRLF line endings, all eight entries hidden).
std::string SampleSetupFile();

}  // namespace test_support
