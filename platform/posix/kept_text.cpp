#include "platform/posix/kept_text.h"

#include <time.h>

#include <mutex>
#include <optional>
#include <utility>

#include "platform/posix/regular_file.h"

namespace platform::posix {
namespace {

struct Version {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
};

Version VersionOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool operator==(const Version& a, const Version& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

struct Kept {
  std::mutex mutex;
  std::optional<Version> version;
  std::shared_ptr<const std::string> text;
};

Kept& TheKept() {
  static Kept kept;
  return kept;
}

// A file changed in place within the same tick of its file system's clock keeps its
// modification time (a tick is two seconds on FAT). So a version read is kept only when it
// was last changed longer ago than that, before the read began: a change after the read then
// shows in the time.
constexpr time_t kClockTick = 2;

bool OlderThanATick(const timespec& modified, const timespec& read_began) {
  return modified.tv_sec + kClockTick < read_began.tv_sec;
}

}  // namespace

std::shared_ptr<const std::string> ReadThroughKeptText(const std::string& path) {
  timespec read_began{};
  clock_gettime(CLOCK_REALTIME, &read_began);
  const UniqueFd fd = OpenRegularFile(path);
  struct stat info;
  if (!fd.Valid() || fstat(fd.Get(), &info) != 0) return nullptr;
  Kept& kept = TheKept();
  {
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.version == VersionOf(info)) return kept.text;
  }
  std::optional<std::string> text = ReadOpenFile(fd.Get(), info);
  if (!text) return nullptr;
  auto shared = std::make_shared<const std::string>(std::move(*text));
  // A file that changed while it was read is read again next time.
  struct stat after;
  const std::lock_guard<std::mutex> lock(kept.mutex);
  if (OlderThanATick(info.st_mtim, read_began) && fstat(fd.Get(), &after) == 0 &&
      VersionOf(after) == VersionOf(info)) {
    kept.version = VersionOf(info);
    kept.text = shared;
  } else {
    kept.version.reset();
    kept.text.reset();
  }
  return shared;
}

void KeepWrittenText(const struct stat& written, std::string text) {
  Kept& kept = TheKept();
  auto shared = std::make_shared<const std::string>(std::move(text));
  const std::lock_guard<std::mutex> lock(kept.mutex);
  kept.version = VersionOf(written);
  kept.text = std::move(shared);
}

}  // namespace platform::posix
