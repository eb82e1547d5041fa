// Writes under stress, on real files: a writer killed at any moment leaves the old or the new
// file and nothing that could pass for it; two writers at once keep each other's edits.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "component_file/component_entry.h"
#include "platform/posix/profile_layer.h"
#include "platform/profile.h"
#include "tests/support/posix_support.h"

namespace {

using component_file::ChangeToHide;
using component_file::ChangeToShow;
using component_file::EntryResult;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

std::string ReadGames(const std::string& file) {
  std::array<char, 1024> buffer{};
  platform::GetPrivateProfileStringA("Components", "Games", "", buffer.data(), buffer.size(), file);
  return buffer.data();
}

// The sample with a long comment in front, so that each write takes a while and a kill lands
// inside one as often as between two.
std::string LargeSetupFile() {
  std::string text = "; " + std::string(2 << 20, 'p') + "\r\n";
  return text + test_support::SampleSetupFile();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(WriteSafetyTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string file = dir / "WINNT/inf/sysoc.inf";
  // Read back through the Windows path, in another case: what the program would open.
  const std::string windows_path = dir.Path() + "\\WINNT\\INF\\SYSOC.INF";
  const std::string hidden = LargeSetupFile();
  const std::string shown = Replaced(hidden, "games.inf,HIDE,", "games.inf,,");
  WriteFile(file, hidden);
  ASSERT_EQ(ReadGames(file), "ocgen.dll,OcEntry,games.inf,HIDE,7");

  // How long one show and one hide take here, to spread the kills over that time.
  const auto start = std::chrono::steady_clock::now();
  constexpr int kCalibration = 3;
  for (int i = 0; i < kCalibration; ++i) {
    ASSERT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
    ASSERT_EQ(ChangeToHide("Games", file).result, EntryResult::kChanged);
  }
  const auto cycle = (std::chrono::steady_clock::now() - start) / kCalibration;
  ASSERT_EQ(ReadFile(file), hidden);

  // On a busy machine or a fast file system few kills land inside a write: the rounds go
  // on, within bounds, until one has.
  constexpr int kRounds = 80;
  constexpr int kMostRounds = 800;
  int rounds_with_leftovers = 0;
  for (int round = 0; round < kMostRounds && (round < kRounds || rounds_with_leftovers == 0);
       ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        ChangeToShow("Games", file);
        ChangeToHide("Games", file);
      }
    }
    std::this_thread::sleep_for(cycle * (round % 20 + 1) / 10);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const std::string now = ReadFile(file);
    ASSERT_TRUE(now == hidden || now == shown) << "size " << now.size();
    const std::string value = ReadGames(windows_path);
    EXPECT_TRUE(value == "ocgen.dll,OcEntry,games.inf,HIDE,7" ||
                value == "ocgen.dll,OcEntry,games.inf,,7")
        << value;
    bool leftover = false;
    for (const std::string& name : dir.Entries("WINNT/inf")) {
      if (name == "sysoc.inf" || name == "sysoc.inf.kelto-lock") continue;
      ASSERT_EQ(name.rfind("sysoc.inf.kelto-", 0), 0u) << name;
      leftover = true;
    }
    rounds_with_leftovers += leftover ? 1 : 0;
  }
  // Some kills came in the middle of a write, or this test proved nothing.
  EXPECT_GT(rounds_with_leftovers, 0);
  // A lock file left by a killed writer holds up nobody, and the next write clears away
  // what killed writers left. Whichever state the last kill left, showing after hiding
  // writes.
  EXPECT_NE(ChangeToHide("Games", file).result, EntryResult::kWriteFailed);
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(ReadFile(file), shown);
  EXPECT_EQ(dir.Entries("WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

TEST(WriteSafetyTest, TwoWritersOnDifferentKeysKeepBothSetsOfEdits) {
  constexpr int kKeysEach = 60;
  std::string before = "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n[Components]\r\n";
  std::string after = before;
  for (int i = 0; i < kKeysEach; ++i) {
    for (const char* writer : {"A", "B"}) {
      const std::string key = std::string(writer) + std::to_string(i);
      before += key + "=ocgen.dll,OcEntry," + key + ".inf,HIDE,7\r\n";
      after += key + "=ocgen.dll,OcEntry," + key + ".inf,,7\r\n";
    }
  }
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, before);

  // Both writers wait at the gate until it closes, then edit as fast as they can.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> writers;
  for (const char* writer : {"A", "B"}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(gate[1]);
      char ignored;
      if (read(gate[0], &ignored, 1) != 0) _exit(2);
      int changed = 0;
      for (int i = 0; i < kKeysEach; ++i) {
        changed += ChangeToShow(writer + std::to_string(i), file).result == EntryResult::kChanged;
      }
      _exit(changed == kKeysEach ? 0 : 1);
    }
    writers.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);
  for (const pid_t child : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(ReadFile(file), after);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

}  // namespace
