// Shows or hides one component: reads its entry in the section "Components" of the setup
// file, splices the HIDE flag out or in, and writes the value back.
#pragma once

#include <cstdint>
#include <string>

namespace component_file {

enum class EntryResult {
  kChanged,      // the value was edited and written back
  kUnchanged,    // nothing to do: no flag to remove, no empty field to fill, or no such key
  kWriteFailed,  // the edited value could not be written; the file is as it was
  kCutShort,     // a read could not return all of it (too long, or a NUL inside): untouched
};

// What one edit did, and for a write that failed, why: the Windows error code that the write
// left (platform/last_error.h).
struct EntryOutcome {
  EntryResult result = EntryResult::kUnchanged;
  std::uint32_t error_code = 0;
  bool operator==(const EntryOutcome&) const = default;
};

// True for the results the user must hear about.
inline bool Failed(EntryResult result) {
  return result == EntryResult::kWriteFailed || result == EntryResult::kCutShort;
}

// Why an entry could not be changed, as the user is told it.
enum class FailureCause {
  kNoRight,   // no right to write, a read-only file or a read-only volume
  kDiskFull,  // no room left on the volume
  kBusy,      // another program holds the file
  kCutShort,  // the value could not be read whole, so it was left alone
  kOther,
};

// The cause of a failed outcome.
FailureCause CauseOf(const EntryOutcome& outcome);

// True when the write waited for another program to let go of the file, as long as a write
// waits, in vain: each entry after it would wait as long again.
bool WaitedInVain(const EntryOutcome& outcome);

// Takes the HIDE flag out of the entry `cKeyName` of the file `cIniPath`.
EntryOutcome ChangeToShow(const std::string& cKeyName, const std::string& cIniPath);

// Puts the HIDE flag back into the first empty field of the entry `cKeyName`.
EntryOutcome ChangeToHide(const std::string& cKeyName, const std::string& cIniPath);

}  // namespace component_file
