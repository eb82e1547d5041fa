// One entry of a profile (INI) file, read and written with the semantics of the Windows
// profile functions of the same names. Strings are UTF-8; they cross into the file's text at
// the call: on Windows kernel32 takes them in the ANSI code page, and the POSIX stand-ins read
// and write the file in the code page of a Japanese Windows, 932, or in UTF-16 where it starts
// with a byte-order mark (platform/posix/profile_text.h).
//
// What callers rely on, on every platform:
//  - section and key names match regardless of ASCII case; the first matching section and
//    the first matching key in it win;
//  - white space around keys and values is ignored, and a value in matching quotes (" or ')
//    is returned without them;
//  - a missing file, section or key reads as the default, and a read never creates anything;
//  - a read into a buffer of `size` characters copies at most size - 1 of them and a NUL.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Copies the value of `key` in `section` of `file` (or `default_value`) into `buffer`,
// cut to size - 1 characters and ended by a NUL. Returns the number of characters copied.
// A value that cannot be handed over as it stands (a NUL inside it, text that the ANSI code
// page cannot carry) gives a count other than the length of the text before the first NUL,
// so that a caller can tell.
std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& default_value, char* buffer,
                                       std::uint32_t size, const std::string& file);

// Replaces the value of `key` in `section` of `file` by `value`. Returns false when the file
// could not be changed; the file is then as it was, and GetLastError (last_error.h) tells why.
//
// Unlike Windows, the POSIX layer changes only an entry that exists and refuses a value that
// would not read back as written (a line break, a NUL, a character the code page lacks); it
// replaces the file under a lock shared by every instance of this program.
// platform/posix/profile_layer.h states its limits and its steps.
bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& file);

// True when `file` names a regular file that this process can open for reading.
bool IsReadableProfileFile(const std::string& file);

}  // namespace platform
