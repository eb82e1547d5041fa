// The profile functions where kernel32 is absent; profile_layer.h tells how they work.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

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
  std::optional<std::string> value = default_value;
  try {
    const auto text = posix::ReadThroughKeptText(posix::ResolveWindowsPath(file));
    if (text) {
      if (const auto entry = posix::FindEntry(*text, section, key)) {
        value = posix::ValueText(*text, *entry);
      }
    }
  } catch (...) {
    // Out of memory reading a huge file: the value cannot be had, so the default stands.
  }
  if (!value) {
    // Not the value as it stands: no text, and a count that no whole value gives.
    buffer[0] = '\0';
    return size;
  }
  const std::size_t count = std::min<std::size_t>(value->size(), size - 1);
  std::memcpy(buffer, value->data(), count);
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
    const auto text = posix::ReadThroughKeptText(*target);
    if (!text) return FailWithErrno();
    const auto entry = posix::FindEntry(*text, section, key);
    if (!entry) return Fail(kErrorFileNotFound);
    auto edited = posix::ReplaceValue(*text, *entry, value);
    if (!edited) return Fail(kErrorNoUnicodeTranslation);
    // Written only when the entry reads back as exactly this value: blanks at its ends
    // outside quotes, or quotes of its own, would come back otherwise.
    const auto written = posix::FindEntry(*edited, section, key);
    if (!written || posix::ValueText(*edited, *written) != value) {
      return Fail(kErrorInvalidParameter);
    }
    if (*edited == *text) return true;
    struct stat new_version;
    if (!posix::ReplaceFileContents(*target, *edited, &new_version)) return FailWithErrno();
    posix::KeepWrittenText(new_version, std::move(*edited));
    return true;
  } catch (...) {
    return Fail(kErrorNotEnoughMemory);
  }
}

bool IsReadableProfileFile(const std::string& file) {
  try {
    return posix::OpenRegularFile(posix::ResolveWindowsPath(file)).Valid();
  } catch (...) {
    return false;
  }
}

}  // namespace platform
