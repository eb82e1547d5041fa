// The kept text of the setup file: read again exactly when the file's version changes, kept
// only when that version cannot change unseen. Each case changes the file behind the layer's
// back and puts its size and time back, to tell a kept text from a fresh read.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/profile.h"
#include "tests/support/posix_support.h"

namespace {

using test_support::TempDir;
using test_support::WriteFile;

std::string Read(const std::string& file) {
  std::array<char, 1024> buffer{};
  platform::GetPrivateProfileStringA("Components", "Games", "", buffer.data(), buffer.size(), file);
  return buffer.data();
}

timespec ModifiedTime(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0);
  return info.st_mtim;
}

void SetModifiedTime(const std::string& file, timespec time) {
  const std::array<timespec, 2> times = {time, time};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times.data(), 0), 0);
}

// A file as one finds it on an installed system: last changed an hour ago, at a time no other
// file of these tests has.
timespec AnHourAgo() {
  static long serial = 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return {now.tv_sec - 3600, 100000000 + ++serial};
}

TEST(KeptTextTest, AFileIsReadAgainWhenItsSizeTimeOrInodeChanges) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  const timespec old = AnHourAgo();
  WriteFile(file, "[Components]\nGames=aaaa\n");
  SetModifiedTime(file, old);
  EXPECT_EQ(Read(file), "aaaa");

  // The same size and time: the text kept stands, the file is not read.
  WriteFile(file, "[Components]\nGames=bbbb\n");
  SetModifiedTime(file, old);
  EXPECT_EQ(Read(file), "aaaa");
  // A nanosecond later.
  const timespec later = {old.tv_sec, old.tv_nsec + 1};
  SetModifiedTime(file, later);
  EXPECT_EQ(Read(file), "bbbb");
  // Another size.
  WriteFile(file, "[Components]\nGames=cc\n");
  SetModifiedTime(file, later);
  EXPECT_EQ(Read(file), "cc");
  // Another file put in its place, of the same size and time.
  WriteFile(dir / "new.inf", "[Components]\nGames=dd\n");
  SetModifiedTime(dir / "new.inf", later);
  ASSERT_EQ(std::rename((dir / "new.inf").c_str(), file.c_str()), 0);
  EXPECT_EQ(Read(file), "dd");
}

TEST(KeptTextTest, AFileChangedJustNowIsReadEachTime) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, "[Components]\nGames=aaaa\n");
  const timespec just_now = ModifiedTime(file);
  EXPECT_EQ(Read(file), "aaaa");
  // Within the same tick of a coarse clock, a change in place may keep the time.
  WriteFile(file, "[Components]\nGames=bbbb\n");
  SetModifiedTime(file, just_now);
  EXPECT_EQ(Read(file), "bbbb");
}

TEST(KeptTextTest, AWriteKeepsTheTextItPutInPlace) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, "[Components]\nGames=a,HIDE,b\n");
  SetModifiedTime(file, AnHourAgo());
  ASSERT_TRUE(platform::WritePrivateProfileStringA("Components", "Games", "a,,b", file));
  const timespec written = ModifiedTime(file);
  // The read after the write takes the text written, not the file.
  WriteFile(file, "[Components]\nGames=x,yz\n");
  SetModifiedTime(file, written);
  EXPECT_EQ(Read(file), "a,,b");
}

}  // namespace
