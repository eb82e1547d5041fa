// The profile functions of platform/profile.h where kernel32 is absent, for a Windows
// installation mounted on this system. This header is the layer's manual: its limits and the
// write's calling sequence are stated here once; the headers it includes are its parts.
//
// Reading. Every call reads the file whole and finds the entry as profile_format.h says;
// nothing is cached, and a read never writes or creates anything.
//
// Limits:
//  - Only an entry that exists is written. A missing file, section or key is a failure, and
//    nothing is created: the program only writes back an entry it has just read.
//  - Only the first section of the name is searched, and the first key of the name in it.
//  - A file in UTF-16 (it starts with a byte-order mark) reads as missing and is never
//    written; IsReadableProfileFile says so before any command starts.
//  - Bytes pass through as they are, in whatever code page the file is in. A value holding
//    CR, LF or NUL is refused: it would end the line early.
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
//  4. ReadRegularFile and FindEntry read the file afresh under the lock: what another
//     instance wrote to other entries since the caller read the file is kept, and only
//     this entry's value is replaced.
//     Not readable, UTF-16 or no such entry: false, nothing changed.
//  5. ReplaceValue splices the new value in; every other byte stays. The same text: true,
//     nothing written.
//  6. ReplaceFileContents writes the text to a new temporary file beside the old one, with
//     its owner and permission bits, and fsyncs it. A failure (a full disk, a read-only
//     file or volume): the temporary is removed, the old file stands, false.
//  7. It renames the temporary over the old file, which is atomic: a crash leaves the old
//     file or the new one, never a mix.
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
// ERROR_NOT_SUPPORTED, a file in UTF-16; ERROR_INVALID_PARAMETER, a line break or NUL in the
// value; ERROR_NOT_ENOUGH_MEMORY; ERROR_WRITE_FAULT, anything else.
#pragma once

#include <chrono>

#include "platform/last_error.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/last_error_setting.h"
#include "platform/posix/profile_format.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/windows_path.h"
#include "platform/profile.h"

namespace platform::posix {

inline constexpr std::chrono::milliseconds kLockWait{5000};

}  // namespace platform::posix
