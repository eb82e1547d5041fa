// Where an entry stands in the text of a profile file, found the way the Windows profile
// functions find it, in the file's characters (profile_text.h):
//  - lines end at LF or CR; blanks (space, tab, VT, FF and Ctrl-Z) around names and
//    values are no part of them;
//  - a line whose first character is '[' and which holds a ']' names a section: what lies
//    between the '[' and the last ']'; a '[' line without ']' is a key line like any other;
//  - a key line is "name=value", or a name alone, which reads as an empty value;
//  - a NUL ends a name: what follows it up to the '=' or the ']' is no part of it;
//  - names match regardless of ASCII case; the first section of the name is the only one
//    searched, and the first key of the name in it wins.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// The bytes of an entry's value, blanks around it excluded. For a key written without '=',
// has_equals is false and both offsets stand just after the key.
struct EntryLocation {
  std::size_t value_begin = 0;
  std::size_t value_end = 0;
  bool has_equals = true;
};

// The first entry named `key` (UTF-8) in the first section named `section`; nullopt when
// either is missing.
std::optional<EntryLocation> FindEntry(std::string_view text, std::string_view section,
                                       std::string_view key);

// The value as the ANSI read function gives it, in UTF-8: one pair of matching quotes (" or ')
// taken off. Nullopt when that would not be the value itself: a NUL inside it, or a
// character that the ANSI code page does not carry both ways.
std::optional<std::string> ValueText(std::string_view text, const EntryLocation& entry);

// `text` with the value at `entry` replaced by `value` (UTF-8) in the file's encoding; every
// other byte stays. A value in quotes keeps them. Nullopt when the value is not UTF-8, holds
// a CR, LF or NUL, or a character that the ANSI code page does not carry.
std::optional<std::string> ReplaceValue(std::string_view text, const EntryLocation& entry,
                                        std::string_view value);

}  // namespace platform::posix
