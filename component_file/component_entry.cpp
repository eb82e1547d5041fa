#include "component_file/component_entry.h"

#include <array>
#include <optional>
#include <string_view>

#include "component_file/component_roster.h"
#include "component_file/hide_flag.h"
#include "component_file/work_buffer.h"
#include "platform/last_error.h"
#include "platform/profile.h"

namespace component_file {
namespace {

const std::string kSection(kComponentsSection);

// A value that comes close to filling the work buffer may have been cut short: Windows
// gives size - 1 characters of a longer value, and Wine size - 2 of a quoted one. A read with
// room to spare tells: it gives the same text only when the first read had all of it.
bool ReadWhole(const std::string& cKeyName, const std::string& cIniPath, std::string_view read) {
  if (read.size() + 2 < kWorkBufferSize) return true;
  std::array<char, kWorkBufferSize + 2> probe{};
  const std::uint32_t count = platform::GetPrivateProfileStringA(
      kSection, cKeyName, "", probe.data(), static_cast<std::uint32_t>(probe.size()), cIniPath);
  return count == read.size() && std::string_view(probe.data(), count) == read;
}

template <typename Splice>
EntryOutcome ChangeEntry(const std::string& cKeyName, const std::string& cIniPath, Splice splice) {
  WorkBuffer buffer{};
  const std::uint32_t count = platform::GetPrivateProfileStringA(
      kSection, cKeyName, "", buffer.data(), kWorkBufferSize, cIniPath);
  // Only a value read whole is edited: writing back what stands before a NUL, or what fits
  // the buffer, would destroy the rest of the entry.
  const std::string_view read = TextBeforeNul(buffer);
  if (read.size() != count || !ReadWhole(cKeyName, cIniPath, read)) {
    return {EntryResult::kCutShort};
  }
  const std::optional<std::string> value = splice(read);
  if (!value) return {EntryResult::kUnchanged};
  if (!platform::WritePrivateProfileStringA(kSection, cKeyName, *value, cIniPath)) {
    return {EntryResult::kWriteFailed, platform::GetLastError()};
  }
  return {EntryResult::kChanged};
}

}  // namespace

FailureCause CauseOf(const EntryOutcome& outcome) {
  if (outcome.result == EntryResult::kCutShort) return FailureCause::kCutShort;
  switch (outcome.error_code) {
    case platform::kErrorAccessDenied:
    case platform::kErrorWriteProtect:
      return FailureCause::kNoRight;
    case platform::kErrorDiskFull:
    case platform::kErrorHandleDiskFull:
      return FailureCause::kDiskFull;
    case platform::kErrorSharingViolation:
    case platform::kErrorLockViolation:
      return FailureCause::kBusy;
    default:
      return FailureCause::kOther;
  }
}

// The profile layer's lock wait tells a lock that was never let go as a lock violation.
bool WaitedInVain(const EntryOutcome& outcome) {
  return outcome.result == EntryResult::kWriteFailed &&
         outcome.error_code == platform::kErrorLockViolation;
}

EntryOutcome ChangeToShow(const std::string& cKeyName, const std::string& cIniPath) {
  return ChangeEntry(cKeyName, cIniPath, RemoveHideFlag);
}

EntryOutcome ChangeToHide(const std::string& cKeyName, const std::string& cIniPath) {
  return ChangeEntry(cKeyName, cIniPath, InsertHideFlag);
}

}  // namespace component_file
