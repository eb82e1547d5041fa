// The text of the profile file that this process read or wrote last, kept with what tells
// that version of the file from any other: its device, inode, size and modification time to
// the nanosecond. A read that finds the file still so takes the kept text and reads nothing;
// one that finds any of them changed reads the file afresh and keeps that instead. The
// Windows profile functions keep the file they read last in the same way.
//
// A version read is kept only when it was last changed more than a tick of the file system's
// clock before the read (two seconds, FAT's tick), so that a change made in place just after
// the read cannot keep its time. A version this process wrote is kept at once: the file is
// one it has just made, and only another program writing into it in place within that tick
// could go unseen.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>

namespace platform::posix {

// The text of the regular file at `path`, as it is now; nullptr when it is not one or cannot
// be read (errno tells why).
std::shared_ptr<const std::string> ReadThroughKeptText(const std::string& path);

// Keeps `text` as that of the file version `written`, which this process has just put in
// place (fstat of the new file).
void KeepWrittenText(const struct stat& written, std::string text);

}  // namespace platform::posix
