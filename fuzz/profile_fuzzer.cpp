// libFuzzer target: arbitrary bytes as the setup file, on a real file, through the same calls
// the commands make. Checks that a read never returns more than the buffer holds, that an edit
// changes no byte outside the one value and that the value then reads as edited, that showing
// then hiding an entry gives its value back (and the file, where the value was written as the
// code page writes it), and that nothing is left beside the file.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component_file/component_entry.h"
#include "component_file/component_roster.h"
#include "component_file/hide_flag.h"
#include "platform/posix/profile_format.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"

namespace {

using component_file::EntryResult;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// A folder of our own for the file, in memory when /dev/shm is there. It is named after the
// process, so that the folders of runs that crashed (an abort skips the destructor) can be
// told from those of runs still going, and cleared away.
class Scratch {
 public:
  Scratch() {
    const std::string parent = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    RemoveFoldersOfEndedRuns(parent);
    std::string pattern = parent + "/kelto-fuzz-" + std::to_string(getpid()) + "-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "scratch folder");
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string File() const { return folder_ + "/sysoc.inf"; }
  bool HoldsOnlyTheFile() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename() != "sysoc.inf") return false;
      ++count;
    }
    return count == 1;
  }

 private:
  static void RemoveFoldersOfEndedRuns(const std::string& parent) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("kelto-fuzz-")) continue;
      const long pid = std::strtol(name.c_str() + 11, nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::filesystem::remove_all(entry.path(), error);
      }
    }
  }

  std::string folder_;
};

// Writes in place, then dates the file at a time of its own, so that the profile layer, which
// keeps the text of the version it saw last, cannot take this one for the last (a clock with
// coarse ticks could give both the same time).
void WriteWhole(const std::string& path, std::string_view text) {
  static long serial = 0;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, "open for writing");
  Check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
  ++serial;
  const timespec times[2] = {{serial, 0}, {serial, 0}};
  Check(futimens(fd, times) == 0, "date the file");
  close(fd);
}

std::string ReadWhole(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0, "open for reading");
  char chunk[65536];
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// The value as the commands read it, checking the buffer on the way: exactly 1024 bytes on
// the heap, so that a byte written past its end is caught.
std::string ReadValue(std::string_view key, const std::string& file, std::uint32_t size = 1024) {
  std::vector<char> buffer(size, '#');
  const std::uint32_t count =
      platform::GetPrivateProfileStringA(std::string(component_file::kComponentsSection),
                                         std::string(key), "", buffer.data(), size, file);
  // A value that is not handed over as it stands gives no text and the count `size`.
  const std::uint32_t length = count == size ? 0 : count;
  Check(count == size ? buffer[0] == '\0' : count <= size - 1,
        "a read returns at most one character less than the buffer holds");
  Check(buffer[length] == '\0', "a read ends its text with a NUL");
  Check(std::all_of(buffer.begin() + length + 1, buffer.end(), [](char c) { return c == '#'; }),
        "a read writes nothing after its NUL");
  return count == size ? std::string(1, '\0') : std::string(buffer.data(), count);
}

// What showing the entry must come to, from its whole value: one that a work buffer cannot
// hold whole (or that is not handed over, read as a NUL) is left alone, as is one without a
// flag.
EntryResult ExpectedShow(const std::string& whole_value) {
  if (whole_value.size() > 1023 || whole_value.find('\0') != std::string::npos) {
    return EntryResult::kCutShort;
  }
  return component_file::RemoveHideFlag(whole_value) ? EntryResult::kChanged
                                                     : EntryResult::kUnchanged;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

// Whether `after` holds every byte of `before` outside the value at `entry`.
bool SameOutside(const std::string& before, const std::string& after,
                 const platform::posix::EntryLocation& entry) {
  const std::size_t tail = before.size() - entry.value_end;
  return after.size() >= entry.value_begin + tail &&
         after.compare(0, entry.value_begin, before, 0, entry.value_begin) == 0 &&
         after.compare(after.size() - tail, tail, before, entry.value_end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  const std::string file = scratch.File();
  const std::string before(reinterpret_cast<const char*>(data), size);
  WriteWhole(file, before);

  for (const std::string_view key : component_file::kComponentRoster) ReadValue(key, file);

  const std::string value = ReadValue("Games", file);
  // A buffer larger than the file in UTF-8 (up to three bytes for each byte of code page 932,
  // as much for each two of UTF-16) holds any value whole.
  const std::string whole_value =
      ReadValue("Games", file, static_cast<std::uint32_t>(3 * before.size() + 2));
  const EntryResult shown = component_file::ChangeToShow("Games", file).result;
  Check(shown == ExpectedShow(whole_value), "showing does what the value calls for");
  const std::string after_show = ReadWhole(file);
  Check(scratch.HoldsOnlyTheFile(), "nothing is left beside the file");
  if (shown != EntryResult::kChanged) {
    Check(after_show == before, "a file with nothing to change stays as it was");
    return 0;
  }
  const auto entry = platform::posix::FindEntry(before, "Components", "Games");
  Check(entry && SameOutside(before, after_show, *entry),
        "an edit changes no byte outside the edited value");
  const std::optional<std::string> expected = component_file::RemoveHideFlag(value);
  Check(expected && ReadValue("Games", file) == *expected, "the edited value reads back");

  const std::size_t flag_in_value = Upper(value).find(",HIDE,");
  const std::size_t empty_field = value.find(",,");
  Check(component_file::ChangeToHide("Games", file).result == EntryResult::kChanged,
        "a shown entry can be hidden again");
  Check(scratch.HoldsOnlyTheFile(), "nothing is left beside the file");
  const std::string after_hide = ReadWhole(file);
  Check(SameOutside(before, after_hide, *entry), "an edit changes no byte outside the value");
  if (empty_field == std::string::npos || empty_field > flag_in_value) {
    std::string value_back = value;
    value_back.replace(flag_in_value + 1, 4, "HIDE");
    Check(ReadValue("Games", file) == value_back, "show then hide gives the value back");
    // Bytes that read as another character's (NEC's codes, invalid ones) go back as the code
    // page writes that character; where there were none, the file is as it was.
    const std::string raw =
        before.substr(entry->value_begin, entry->value_end - entry->value_begin);
    if (platform::posix::EncodingOf(before) == platform::posix::TextEncoding::kAnsi &&
        std::all_of(raw.begin(), raw.end(), [](char c) { return c > 0 && c < 0x7F; })) {
      std::string file_back = before;
      const std::size_t quote = raw.size() == value.size() ? 0 : 1;
      file_back.replace(entry->value_begin + quote + flag_in_value + 1, 4, "HIDE");
      Check(after_hide == file_back, "show then hide gives the file back");
    }
  }
  return 0;
}
