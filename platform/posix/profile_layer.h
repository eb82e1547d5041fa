// The profile functions of platform/profile.h where kernel32 is absent, for a Windows
// installation mounted on this system. This header is the layer's manual: its limits and the
// write's calling sequence are stated here once; the headers it includes are its parts.
//
// Reading. Every call finds the entry in the whole text of the file as profile_format.h says,
// in the file's characters as profile_text.h reads them, and never writes or creates
// anything. The text comes from kept_text.h: the file's device, inode, size and modification
// time are looked up each time (open and fstat), and the file is read only when one of them
// differs from the version kept, which is then thrown away for the new one; a write keeps the
// text it has just put in place, so that the read after it reads nothing.
//
// Limits:
//  - Only an entry that exists is written. A missing file, section or key is a failure, and
//    nothing is created: the program only writes back an entry it has just read.
//  - Only the first section of the name is searched, and the first key of the name in it.
//  - The file is text in code page 932, or UTF-16 when it starts with a byte-order mark;
//    the program's UTF-8 crosses into that at the call. A value is handed over only as it
//    stands: one with a NUL inside, or with a character that the ANSI code page does not
//    carry both ways, is not (its count says so).
//  - A write changes the file only when the entry then reads back as exactly the value:
//    a CR, LF or NUL (which would end the line), a character the code page lacks, or
//    blanks or quotes at the ends of an unquoted value are refused.
//  - Names match regardless of ASCII case only; other letters must be the same.
//  - A write waits at most kLockWait for another instance's lock; a holder that takes longer
//    is stuck, and the write is given up.
//  - The 1024-character work buffer is the caller's (component_file/work_buffer.h): it edits
//    only values that it read whole.
//
// Writing, step by step (WritePrivateProfileStringA), and what a failure leaves on disk:
//  1. RealPath follows links once, so that the file replaced is the file read.
//     Nothing there: false, nothing changed.
//  2. FileLock::Acquire takes "<file>.kelto-lock", waiting at most kLockWait.
//     Not had: false, nothing changed.
//  3. RemoveLeftoverTemporaries deletes "<file>.kelto-XXXXXX" files. Only the lock's holder
//     writes one, so any there now is a killed writer's.
//  4. ReadThroughKeptText checks under the lock that the file is still the version kept, or
//     reads it afresh, and FindEntry finds the entry there: what another instance wrote to
//     other entries since the caller read the file is kept, and only this entry's value is
//     replaced.
//     Not readable or no such entry: false, nothing changed.
//  5. ReplaceValue splices the new value in, in the file's encoding; every other byte stays.
//     What would not read back as the value: false, nothing changed. The same text: true,
//     nothing written.
//  6. ReplaceFileContents writes the text to a new temporary file beside the old one, with
//     its owner and permission bits, and fsyncs it. A failure (a full disk, a read-only
//     file or volume): the temporary is removed, the old file stands, false.
//  7. It renames the temporary over the old file, which is atomic: a crash leaves the old
//     file or the new one, never a mix. The new text is kept, with the new file's version.
//  8. It fsyncs the folder, so that the rename outlives a crash. A failure here does not
//     undo the write.
//  9. The lock is released: its file is removed while still held, then unlocked. A holder
//     that is killed leaves the file behind, which blocks nobody, since the kernel drops a
//     flock() with its holder. So does one on a full FUSE volume (ntfs-3g), which has no
//     room to keep a removed file that is still open; the next write removes it.
//
// Why a write failed, as GetLastError (platform/last_error.h) then tells it: ERROR_ACCESS_DENIED,
// no right to write or a read-only file; ERROR_WRITE_PROTECT, a read-only volume;
// ERROR_DISK_FULL, a full disk or a file-size limit; ERROR_LOCK_VIOLATION, another instance
// held the lock all the while; ERROR_FILE_NOT_FOUND, no such file, section or key;
// ERROR_INVALID_PARAMETER, a value that would not read back as written (a line break, a NUL,
// blanks or quotes at its ends); ERROR_NO_UNICODE_TRANSLATION, a value that is not UTF-8 or
// holds a character the code page lacks; ERROR_NOT_ENOUGH_MEMORY; ERROR_WRITE_FAULT, anything
// else.
#pragma once

#include <chrono>

#include "platform/last_error.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/kept_text.h"
#include "platform/posix/last_error_setting.h"
#include "platform/posix/profile_format.h"
#include "platform/posix/profile_text.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/windows_path.h"
#include "platform/profile.h"

namespace platform::posix {

inline constexpr std::chrono::milliseconds kLockWait{5000};

}  // namespace platform::posix
