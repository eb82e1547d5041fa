#include "platform/posix/windows_path.h"

#include <dirent.h>

#include <optional>

#include "platform/ascii.h"
#include "platform/posix/unique_fd.h"

namespace platform::posix {
namespace {

// The entry of `folder` named `name`: that very name when it is there, else the one that
// matches it regardless of case, the first in byte order when a case-sensitive folder holds
// several. On a volume that ignores case (FAT) this is the name as the volume keeps it.
std::optional<std::string> FindEntryNamed(const std::string& folder, std::string_view name) {
  const UniqueDir dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == name) return std::string(candidate);
    if (SameIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  return best;
}

}  // namespace

std::string ResolveWindowsPath(std::string_view path) {
  std::string resolved;
  std::size_t begin = 0;
  if (!path.empty() && (path.front() == '\\' || path.front() == '/')) {
    resolved.push_back('/');
    begin = 1;
  }
  while (begin <= path.size()) {
    std::size_t end = path.find_first_of("\\/", begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(begin, end - begin);
    begin = end + 1;
    if (name.empty()) continue;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    const bool special = name == "." || name == "..";
    const std::optional<std::string> match =
        special ? std::nullopt : FindEntryNamed(resolved, name);
    if (match) {
      resolved += *match;
    } else {
      resolved += name;
    }
  }
  return resolved;
}

}  // namespace platform::posix
