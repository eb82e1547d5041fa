// The profile functions where kernel32 is absent: the file is read whole for every call and
// only the bytes of the one value are ever replaced.
#include <algorithm>
#include <cstring>

#include "platform/posix_file.h"
#include "platform/profile.h"
#include "platform/profile_format.h"

namespace platform {

std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& default_value, char* buffer,
                                       std::uint32_t size, const std::string& file) {
  if (size == 0) return 0;
  std::string value = default_value;
  try {
    const auto text = posix_file::ReadRegularFile(posix_file::ResolveWindowsPath(file));
    if (text) {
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
    const auto text = posix_file::ReadRegularFile(*target);
    if (!text) return false;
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
    return posix_file::OpenRegularFile(posix_file::ResolveWindowsPath(file)).Valid();
  } catch (...) {
    return false;
  }
}

}  // namespace platform
