// The lock file that serialises writers: exclusive while held, gone once released, never a
// hindrance once its holder has died, and never followed through a link.
#include "platform/posix/profile_layer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/profile.h"
#include "tests/support/posix_support.h"

namespace {

using platform::posix::FileLock;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using namespace std::chrono_literals;

// lstat looks at the entry itself and not at what a link points to, so a link whose target is
// missing still counts as there.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

TEST(FileLockTest, KeepsOthersOutUntilReleasedAndLeavesNothingBehind) {
  TempDir dir;
  const std::string target = dir / "sysoc.inf";
  WriteFile(target, "x");
  {
    const auto held = FileLock::Acquire(target, 0ms);
    ASSERT_TRUE(held);
    EXPECT_TRUE(Exists(FileLock::LockPathFor(target)));
    const auto start = std::chrono::steady_clock::now();
    // This second try comes from the same process and is refused too. The time check shows that it
    // waited out its 100 ms and did not give up at the first refusal.
    EXPECT_FALSE(FileLock::Acquire(target, 100ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
  // The lock taken here is a temporary, given up at the end of the statement, so the listing below
  // must again hold the setup file alone.
  EXPECT_TRUE(FileLock::Acquire(target, 0ms));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

TEST(FileLockTest, ALockFileLeftByAKilledHolderBlocksNobody) {
  TempDir dir;
  const std::string target = dir / "sysoc.inf";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto held = FileLock::Acquire(target, 0ms);
    // SIGKILL runs no destructor, so the lock file stays behind. If the lock could not be had, the
    // child leaves by _exit and the WIFSIGNALED check fails the test.
    if (held) kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Without a leftover lock file the next Acquire would prove nothing.
  ASSERT_TRUE(Exists(FileLock::LockPathFor(target)));
  EXPECT_TRUE(FileLock::Acquire(target, 0ms));
  EXPECT_FALSE(Exists(FileLock::LockPathFor(target)));
}

TEST(FileLockTest, WhatIsNoPlainFileAtTheLockPathIsRefusedAndKept) {
  TempDir dir;
  const std::string target = dir / "sysoc.inf";
  const std::string lock = FileLock::LockPathFor(target);
  const struct {
    const char* name;
    int (*make)(const std::string&, const std::string&);
  } cases[] = {
      {"link to a file elsewhere",
       [](const std::string& path, const std::string& elsewhere) {
         return symlink(elsewhere.c_str(), path.c_str());
       }},
      {"folder",
       [](const std::string& path, const std::string&) { return mkdir(path.c_str(), 0755); }},
      {"FIFO",
       [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0644); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.make(lock, dir / "elsewhere"), 0);
    EXPECT_FALSE(FileLock::Acquire(target, 0ms));
    // The link points at nothing yet, so an Acquire that created its file through the link would
    // show up here.
    EXPECT_FALSE(Exists(dir / "elsewhere"));
    EXPECT_TRUE(Exists(lock));
    // remove takes a link, a FIFO or an empty folder, which frees the path for the next case.
    ASSERT_EQ(remove(lock.c_str()), 0);
  }
}

// A writer waits while another instance holds the lock, then reads the file as that instance
// left it: the other instance's edit survives.
TEST(FileLockTest, AWriteWaitsForTheLockAndKeepsWhatTheHolderWrote) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, "[Components]\nGames=a,HIDE,1\nPinball=b,HIDE,2\n");
  auto held = FileLock::Acquire(file, 0ms);
  ASSERT_TRUE(held);
  bool written = false;
  std::thread writer(
      [&] { written = platform::WritePrivateProfileStringA("Components", "Games", "a,,1", file); });
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(ReadFile(file), "[Components]\nGames=a,HIDE,1\nPinball=b,HIDE,2\n");
  // What the holder writes while the writer waits.
  WriteFile(file, "[Components]\nGames=a,HIDE,1\nPinball=b,,2\n");
  // Had the writer read the file before it got the lock, it would now put back Pinball=b,HIDE,2
  // and the holder's edit would be lost. The flag it sets is read after the join, so a plain bool
  // is enough.
  held.reset();
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFile(file), "[Components]\nGames=a,,1\nPinball=b,,2\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

}  // namespace
