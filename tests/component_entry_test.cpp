/*
 * Runs ChangeToShow and ChangeToHide on small setup files and checks both the reported result and
 * the bytes left on disk. The tests build their text with Components, write it into a temporary
 * directory, make the change and read the whole file back, so damage outside the edited entry
 * fails too.
 */
#include "component_file/component_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/posix_support.h"

namespace {

using component_file::ChangeToHide;
using component_file::ChangeToShow;
using component_file::EntryResult;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

std::string Components(const std::string& entries) {
  return "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n[Components]\r\n" + entries;
}

// Showing empties the field that holds HIDE and hiding fills the empty one, be it the fourth field
// or, as in "a,,7", the second. Commas and the blanks around '=' stay, and letter case does not
// matter. A change with nothing to do, or no such key, gives kUnchanged.
TEST(ComponentEntryTest, ShowAndHideEditOnlyWhatIsThere) {
  const struct {
    const char* name;
    component_file::EntryOutcome (*change)(const std::string&, const std::string&);
    const char* before;
    const char* after;
    EntryResult result;
  } cases[] = {
      {"show", ChangeToShow, "Games=ocgen.dll,OcEntry,games.inf,HIDE,7\r\n",
       "Games=ocgen.dll,OcEntry,games.inf,,7\r\n", EntryResult::kChanged},
      {"hide", ChangeToHide, "Games=ocgen.dll,OcEntry,games.inf,,7\r\n",
       "Games=ocgen.dll,OcEntry,games.inf,HIDE,7\r\n", EntryResult::kChanged},
      {"show lower case", ChangeToShow, "games = a,hide,7\r\n", "games = a,,7\r\n",
       EntryResult::kChanged},
      {"already shown", ChangeToShow, "Games=a,,7\r\n", "Games=a,,7\r\n", EntryResult::kUnchanged},
      {"already hidden", ChangeToHide, "Games=a,HIDE,7\r\n", "Games=a,HIDE,7\r\n",
       EntryResult::kUnchanged},
      {"missing key, show", ChangeToShow, "Pinball=a,HIDE,7\r\n", "Pinball=a,HIDE,7\r\n",
       EntryResult::kUnchanged},
      {"missing key, hide", ChangeToHide, "Pinball=a,,7\r\n", "Pinball=a,,7\r\n",
       EntryResult::kUnchanged},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew each time, so that no case starts from what the one before left.
    WriteFile(file, Components(c.before));
    EXPECT_EQ(c.change("Games", file).result, c.result);
    EXPECT_EQ(ReadFile(file), Components(c.after));
  }
}

TEST(ComponentEntryTest, AValueLongerThanAReadReturnsIsLeftUntouched) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  // 1023 characters fit the buffer exactly and are edited; one more and the read is cut.
  const std::string fits = "a,HIDE," + std::string(1023 - 7, 'x');
  // "a,HIDE," is 7 characters, so 1016 x make 1023 and 1017 make 1024.
  const std::string too_long = "a,HIDE," + std::string(1024 - 7, 'x');
  WriteFile(file, Components("Games=" + fits + "\r\nPinball=" + too_long + "\r\n"));
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(ChangeToShow("Pinball", file).result, EntryResult::kCutShort);
  EXPECT_EQ(ChangeToHide("Pinball", file).result, EntryResult::kCutShort);
  // The edit of Games must also carry the overlong Pinball line through whole.
  EXPECT_EQ(ReadFile(file),
            Components("Games=a,," + std::string(1016, 'x') + "\r\nPinball=" + too_long + "\r\n"));

  // In quotes as well: the value is what stands between them, and they stay.
  WriteFile(file, Components("MultiM=\"" + fits + "\"\r\n"));
  EXPECT_EQ(ChangeToShow("MultiM", file).result, EntryResult::kChanged);
  EXPECT_EQ(ReadFile(file), Components("MultiM=\"a,," + std::string(1016, 'x') + "\"\r\n"));
}

TEST(ComponentEntryTest, AValueWithANulInsideIsLeftUntouched) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  // The length is explicit because a plain literal would end at the NUL: 14 bytes before it, the
  // NUL and 9 after it make 24.
  const std::string text = Components(std::string("Games=a,HIDE,7\0tail,,x\r\n", 24));
  WriteFile(file, text);
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kCutShort);
  // What stands before the NUL already says HIDE, yet the result is kCutShort, not kUnchanged.
  EXPECT_EQ(ChangeToHide("Games", file).result, EntryResult::kCutShort);
  EXPECT_EQ(ReadFile(file), text);
}

TEST(ComponentEntryTest, AWriteThatFailsIsReported) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  const std::string text = Components("Games=a,HIDE,7\r\n");
  WriteFile(file, text);
  // The limit of 16 is less than the text's length, so the rewrite cannot complete.
  const int result = test_support::RunWithFileSizeLimit(
      16, [&] { return static_cast<int>(ChangeToShow("Games", file).result); });
  EXPECT_EQ(result, static_cast<int>(EntryResult::kWriteFailed));
  EXPECT_EQ(ReadFile(file), text);
}

}  // namespace
