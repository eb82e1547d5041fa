#include "platform/posix/windows_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "platform/ascii.h"

namespace platform::posix {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `folder` that matches `name` regardless of case; the first in byte order
// when a case-sensitive folder holds several.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (SameIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  return best;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string ResolveWindowsPath(std::string_view path) {
  std::string resolved;
  std::size_t begin = 0;
  if (!path.empty() && (path.front() == '\\' || path.front() == '/')) {
    resolved = "/";
    begin = 1;
  }
  while (begin <= path.size()) {
    std::size_t end = path.find_first_of("\\/", begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(begin, end - begin);
    begin = end + 1;
    if (name.empty()) continue;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    const std::string exact = resolved + std::string(name);
    if (name == "." || name == ".." || Exists(exact)) {
      resolved = exact;
    } else if (const auto match = FindIgnoringCase(resolved, name)) {
      resolved += *match;
    } else {
      resolved = exact;
    }
  }
  return resolved;
}

}  // namespace platform::posix
