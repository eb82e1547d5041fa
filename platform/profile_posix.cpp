// The profile functions where kernel32 is absent: the file is read whole for every call and
// only the bytes of the one value are ever replaced. A file in UTF-16 is left alone: it
// reads as missing, and the caller is told it cannot use it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/file_lock.h"
#include "platform/posix_file.h"
#include "platform/profile.h"
#include "platform/profile_format.h"

namespace platform {
namespace {

// Another instance holds the lock for one write of the file; one that takes longer than
// this is stuck, and the write is given up rather than wait for ever.
constexpr std::chrono::milliseconds kLockWait{5000};

}  // namespace

std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& default_value, char* buffer,
                                       std::uint32_t size, const std::string& file) {
  if (size == 0) return 0;
  std::string value = default_value;
  try {
    const auto text = posix_file::ReadRegularFile(posix_file::ResolveWindowsPath(file));
    if (text && !profile_format::IsUtf16Text(*text)) {
      if (const auto entry = profile_format::FindEntry(*text, section, key)) {
        const std::string_view raw(text->data() + entry->value_begin,
                                   entry->value_end - entry->value_begin);
        value = profile_format::UnquotedValue(raw);
      }
    }
  } catch (...) {
    // Out of memory reading a huge file: the value cannot be had, so the default stands.
  }
  const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), count);
  buffer[count] = '\0';
  return static_cast<std::uint32_t>(count);
}

bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& file) {
  // A line break would end the line early and turn the rest into lines of their own.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  try {
    // Links are followed once, so that the file replaced is the file that was read.
    const auto target = posix_file::RealPath(posix_file::ResolveWindowsPath(file));
    if (!target) return false;
    // The file is read again under the lock, as it is now: an entry that another instance
    // changed since our caller read it is kept.
    const auto lock = posix_file::FileLock::Acquire(*target, kLockWait);
    if (!lock) return false;
    // Only the lock's holder writes a temporary file, so any there now is a killed
    // writer's.
    posix_file::RemoveLeftoverTemporaries(*target);
    const auto text = posix_file::ReadRegularFile(*target);
    if (!text || profile_format::IsUtf16Text(*text)) return false;
    const auto entry = profile_format::FindEntry(*text, section, key);
    if (!entry) return false;
    const std::string edited = profile_format::ReplaceValue(*text, *entry, value);
    return edited == *text || posix_file::ReplaceFileContents(*target, edited);
  } catch (...) {
    return false;
  }
}

bool IsReadableProfileFile(const std::string& file) {
  try {
    const auto fd = posix_file::OpenRegularFile(posix_file::ResolveWindowsPath(file));
    if (!fd.Valid()) return false;
    char start[2];
    const ssize_t got = read(fd.Get(), start, sizeof start);
    return got >= 0 &&
           !profile_format::IsUtf16Text(std::string_view(start, static_cast<std::size_t>(got)));
  } catch (...) {
    return false;
  }
}

}  // namespace platform
