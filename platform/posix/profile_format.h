// Where an entry stands in the text of a profile file, found the way the Windows profile
// functions find it. Works on bytes: lines end at LF or CR, names match regardless of ASCII
// case, a UTF-8 byte-order mark at the start is skipped, and bytes of any code page pass
// through as they are. UTF-16 text is not parsed here (see IsUtf16Text).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// The bytes of an entry's value, white space around it excluded. For a key written
// without '=', has_equals is false and both offsets stand just after the key.
struct EntryLocation {
  std::size_t value_begin = 0;
  std::size_t value_end = 0;
  bool has_equals = true;
};

// The first entry named `key` in the first section named `section` ("[ name ]", spaces
// inside the brackets ignored); nullopt when either is missing. Lines whose first
// character other than white space is ';' are comments.
std::optional<EntryLocation> FindEntry(std::string_view text, std::string_view section,
                                       std::string_view key);

// Whether the text starts with a UTF-16 byte-order mark. Windows reads such a file as
// Unicode; this byte parser would find nothing in it and must not edit it.
bool IsUtf16Text(std::string_view text);

// The value as a read returns it: one pair of matching quotes (" or ') taken off.
std::string_view UnquotedValue(std::string_view raw_value);

// `text` with the value at `entry` replaced by `value`; every other byte stays. A value in
// quotes keeps them, so that a read gives back exactly `value`, blanks at its ends included.
std::string ReplaceValue(std::string_view text, const EntryLocation& entry, std::string_view value);

}  // namespace platform::posix
