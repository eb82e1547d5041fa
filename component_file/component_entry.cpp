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

// A value that fills the work buffer may have been cut short; one character more of room
// tells whether it was.
bool LongerThanWorkBuffer(const std::string& cKeyName, const std::string& cIniPath) {
  std::array<char, kWorkBufferSize + 1> probe{};
  return platform::GetPrivateProfileStringA(kSection, cKeyName, "", probe.data(),
                                            kWorkBufferSize + 1, cIniPath) >= kWorkBufferSize;
}

template <typename Splice>
EntryOutcome ChangeEntry(const std::string& cKeyName, const std::string& cIniPath, Splice splice) {
  WorkBuffer buffer{};
  const std::uint32_t count = platform::GetPrivateProfileStringA(
      kSection, cKeyName, "", buffer.data(), kWorkBufferSize, cIniPath);
  // Only a value read whole is edited: writing back what stands before a NUL, or what fits
  // the buffer, would destroy the rest of the entry.
  const std::string_view read = TextBeforeNul(buffer);
  if (read.size() != count ||
      (count == kWorkBufferSize - 1 && LongerThanWorkBuffer(cKeyName, cIniPath))) {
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

EntryOutcome ChangeToShow(const std::string& cKeyName, const std::string& cIniPath) {
  return ChangeEntry(cKeyName, cIniPath, RemoveHideFlag);
}

EntryOutcome ChangeToHide(const std::string& cKeyName, const std::string& cIniPath) {
  return ChangeEntry(cKeyName, cIniPath, InsertHideFlag);
}

}  // namespace component_file
