/*
 * Turns the kernel's mount listing into Mount records. CurrentMounts reads the table and hands the
 * text to ParseMountInfo, which cuts it into lines; ParseLine splits each line at spaces and picks
 * out three fields. The escapes are undone last, so a space inside a mount point cannot split its
 * field.
 */
#include "platform/posix/mount_table.h"

#include <optional>

#include "platform/posix/regular_file.h"

namespace platform::posix {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    // A space at offset 0 means an empty field, from a doubled or leading space; it is dropped so
    // that the field indexes stay right.
    if (space != 0) fields.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return fields;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, line feed and backslash in a field as \ and three octal
// digits.
std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t at = 0; at < field.size(); ++at) {
    // The bound makes sure that three digits follow, so "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a
    // space. A backslash without them is copied as it stands.
    if (field[at] == '\\' && at + 3 < field.size() && IsOctal(field[at + 1]) &&
        IsOctal(field[at + 2]) && IsOctal(field[at + 3])) {
      text += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 +
                                (field[at + 3] - '0'));
      at += 3;
    } else {
      text += field[at];
    }
  }
  return text;
}

// "36 35 98:0 /root /mount/point options [optional fields] - type source super-options"
std::optional<Mount> ParseLine(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  constexpr std::size_t kMountPoint = 4;
  constexpr std::size_t kFirstOptional = 6;
  // The number of optional fields varies, so the "-" is searched for, from index 6, where it
  // stands when there are none. Type and source must both follow it, or the line is passed over.
  for (std::size_t at = kFirstOptional; at + 2 < fields.size(); ++at) {
    if (fields[at] == "-") {
      return Mount{Unescaped(fields[kMountPoint]), Unescaped(fields[at + 1]),
                   Unescaped(fields[at + 2])};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<Mount> ParseMountInfo(std::string_view text) {
  std::vector<Mount> mounts;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (const std::optional<Mount> mount = ParseLine(text.substr(0, end))) {
      mounts.push_back(*mount);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return mounts;
}

std::vector<Mount> CurrentMounts() {
  const std::optional<std::string> table = ReadRegularFile("/proc/self/mountinfo");
  return table ? ParseMountInfo(*table) : std::vector<Mount>();
}

}  // namespace platform::posix
