// The profile functions where kernel32 is absent; profile_layer.h tells how they work.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/profile_layer.h"

namespace platform {
namespace {

bool Fail(std::uint32_t code) {
  posix::SetLastError(code);
  return false;
}

bool FailWithErrno() { return Fail(posix::ErrorCodeFromErrno(errno)); }

}  // namespace

std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& default_value, char* buffer,
                                       std::uint32_t size, const std::string& file) {
  if (size == 0) return 0;
  std::string value = default_value;
  try {
    const auto text = posix::ReadRegularFile(posix::ResolveWindowsPath(file));
    if (text && !posix::IsUtf16Text(*text)) {
      if (const auto entry = posix::FindEntry(*text, section, key)) {
        const std::string_view raw(text->data() + entry->value_begin,
                                   entry->value_end - entry->value_begin);
        value = posix::UnquotedValue(raw);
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
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return Fail(kErrorInvalidParameter);
  }
  // The steps of the write in profile_layer.h, in their order. Each failure is told while
  // errno is still that of the failing call.
  try {
    const auto target = posix::RealPath(posix::ResolveWindowsPath(file));
    if (!target) return FailWithErrno();
    const auto lock = posix::FileLock::Acquire(*target, posix::kLockWait);
    if (!lock) return FailWithErrno();
    posix::RemoveLeftoverTemporaries(*target);
    const auto text = posix::ReadRegularFile(*target);
    if (!text) return FailWithErrno();
    if (posix::IsUtf16Text(*text)) return Fail(kErrorNotSupported);
    const auto entry = posix::FindEntry(*text, section, key);
    if (!entry) return Fail(kErrorFileNotFound);
    const std::string edited = posix::ReplaceValue(*text, *entry, value);
    if (edited != *text && !posix::ReplaceFileContents(*target, edited)) return FailWithErrno();
    return true;
  } catch (...) {
    return Fail(kErrorNotEnoughMemory);
  }
}

bool IsReadableProfileFile(const std::string& file) {
  try {
    const auto fd = posix::OpenRegularFile(posix::ResolveWindowsPath(file));
    if (!fd.Valid()) return false;
    char start[2];
    const ssize_t got = read(fd.Get(), start, sizeof start);
    return got >= 0 && !posix::IsUtf16Text(std::string_view(start, static_cast<std::size_t>(got)));
  } catch (...) {
    return false;
  }
}

}  // namespace platform
