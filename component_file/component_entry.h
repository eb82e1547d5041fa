// Shows or hides one component: reads its entry in the section "Components" of the setup
// file, splices the HIDE flag out or in, and writes the value back.
#pragma once

#include <string>

namespace component_file {

enum class EntryResult {
  kChanged,      // the value was edited and written back
  kUnchanged,    // nothing to do: no flag to remove, no empty field to fill, or no such key
  kWriteFailed,  // the edited value could not be written; the file is as it was
  kCutShort,     // a read could not return all of it (too long, or a NUL inside): untouched
};

// True for the results the user must hear about.
inline bool Failed(EntryResult result) {
  return result == EntryResult::kWriteFailed || result == EntryResult::kCutShort;
}

// Takes the HIDE flag out of the entry `cKeyName` of the file `cIniPath`.
EntryResult ChangeToShow(const std::string& cKeyName, const std::string& cIniPath);

// Puts the HIDE flag back into the first empty field of the entry `cKeyName`.
EntryResult ChangeToHide(const std::string& cKeyName, const std::string& cIniPath);

}  // namespace component_file
