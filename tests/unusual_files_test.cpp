// Setup files as they may be found in the wild, each on a real file: either the entry is
// edited and every other byte kept, or the file is left as it was and the caller told why.
// Nothing may be written beside the setup file.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "component_file/component_entry.h"
#include "component_file/setup_file_location.h"
#include "platform/profile.h"
#include "tests/support/posix_support.h"

namespace {

using component_file::ChangeToShow;
using component_file::EntryResult;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kGames = "Games=ocgen.dll,OcEntry,games.inf,HIDE,7";
const std::string kShown = "Games=ocgen.dll,OcEntry,games.inf,,7";

std::string Utf16Le(const std::string& ascii) {
  std::string text;
  // The braces append two characters, NUL included: 'G' becomes 47 00. The high byte is zero for
  // ASCII only.
  for (const char c : ascii) text += {c, '\0'};
  return text;
}

std::string Fixture(const std::string& name) {
  return ReadFile(std::string(KELTO_TEST_FIXTURES) + "/" + name);
}

// Replaces the first occurrence only, so where a key stands twice the second line is expected to
// stay as it was. Text that is not found throws, which exposes a fixture that does not match its
// case.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("no " + from);
  return text.replace(at, from.size(), to);
}

// One file and what ChangeToShow must make of it. `contents` is a function, so a text is built or
// read only when its case runs.
struct Case {
  const char* name;
  std::function<std::string()> contents;
  EntryResult result;
  // The edit expected in the file's bytes; none: the file stays as it was.
  std::optional<std::pair<std::string, std::string>> edit;
};

// Runs ChangeToShow for "Games" on each file and compares all the bytes with an expectation
// derived from the contents before the call.
TEST(UnusualFilesTest, EachFileIsEditedInPlaceOrLeftAsItWas) {
  // Returns a function that reads the fixture later. It captures the bare pointer, which is enough
  // for the string literals passed here.
  const auto fixture = [](const char* name) { return [=] { return Fixture(name); }; };
  const std::pair<std::string, std::string> show{kGames, kShown};
  // The case of 1024 characters counts the value alone: what follows "Games=" in kGames has 34,
  // the added comma makes 35, and 1024 - 35 = 989 x's fill the rest. Its ,HIDE, lies well within
  // the part that can be read, yet the entry must stay untouched, because writing back a shortened
  // value would lose its end.
  const Case cases[] = {
      {"empty file", fixture("empty.inf"), EntryResult::kUnchanged, {}},
      {"no final newline", fixture("no-final-newline.inf"), EntryResult::kChanged, show},
      {"LF only", fixture("lf-only.inf"), EntryResult::kChanged, show},
      {"CR only", fixture("cr-only.inf"), EntryResult::kChanged, show},
      {"mixed line endings", fixture("mixed-line-endings.inf"), EntryResult::kChanged, show},
      // Windows takes the mark for text of the first line, which is then no section header.
      {"UTF-8 byte-order mark", fixture("utf8-bom.inf"), EntryResult::kUnchanged, {}},
      {"UTF-16LE with byte-order mark", fixture("utf16le-bom.inf"), EntryResult::kChanged,
       std::pair<std::string, std::string>{Utf16Le(kGames), Utf16Le(kShown)}},
      {"NUL bytes in other lines", fixture("nul-bytes.inf"), EntryResult::kChanged, show},
      {"two [Components]: the first wins",
       fixture("two-sections.inf"),
       EntryResult::kUnchanged,
       {}},
      {"a key twice: the first wins", fixture("key-twice.inf"), EntryResult::kChanged, show},
      {"[ Components ]", fixture("spaced-section.inf"), EntryResult::kChanged, show},
      {"[components]", fixture("lower-case-section.inf"), EntryResult::kChanged, show},
      {"spaces around =", fixture("spaces-around-equals.inf"), EntryResult::kChanged,
       std::pair<std::string, std::string>{"games.inf,HIDE,7  ", "games.inf,,7  "}},
      {"quoted value keeps its quotes", fixture("quoted-value.inf"), EntryResult::kChanged,
       std::pair<std::string, std::string>{"=\"ocgen.dll,OcEntry,games.inf,HIDE,7\"",
                                           "=\"ocgen.dll,OcEntry,games.inf,,7\""}},
      {"key without = comes first", fixture("key-without-equals.inf"), EntryResult::kUnchanged, {}},
      {"a 1 MB line before the entry",
       [] { return "[Components]\r\nBig=" + std::string(1 << 20, 'b') + "\r\n" + kGames + "\r\n"; },
       EntryResult::kChanged, show},
      {"the entry itself 1 MB long",
       [] { return "[Components]\r\n" + kGames + std::string(1 << 20, 'b') + "\r\n"; },
       EntryResult::kCutShort,
       {}},
      {"a value of 1024 characters with ,HIDE, early on",
       [] { return "[Components]\r\n" + kGames + "," + std::string(1024 - 35, 'x') + "\r\n"; },
       EntryResult::kCutShort,
       {}},
      {"a 20 MB file, the entry last",
       [] {
         std::string text = "[Components]\r\n";
         // These lines hold ,HIDE, too, so an edit that hit the wrong entry would show in the
         // comparison.
         const std::string line = "Other=ocgen.dll,OcEntry,other.inf,HIDE,7\r\n";
         while (text.size() < (20u << 20)) text += line;
         // The entry ends the file without a line ending, after at least 20,971,520 bytes of other
         // lines.
         return text + kGames;
       },
       EntryResult::kChanged, show},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = c.contents();
    // The cases share one path; WriteFile truncates, so nothing of the previous case remains.
    WriteFile(file, before);
    // Holds for the cases left unchanged as well: readable says nothing about whether there is an
    // entry to edit.
    EXPECT_TRUE(component_file::SetupFileIsReadable(file));
    EXPECT_EQ(ChangeToShow("Games", file).result, c.result);
    const std::string after = ReadFile(file);
    if (c.edit) {
      // The expected text comes from `before`, so a change to any other byte fails too. EXPECT_EQ
      // would print both texts on a mismatch, up to 20 MB each.
      EXPECT_TRUE(after == Replaced(before, c.edit->first, c.edit->second));
    } else {
      EXPECT_TRUE(after == before);
    }
    // A temporary or backup file left behind would appear as a second name.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
  }
}

TEST(UnusualFilesTest, AValueWithANulInsideIsLeftAsItWas) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  // The same fixture has its Games entry edited in the table above; here the entry asked for is
  // Pinball, and the outcome must be kCutShort with no byte changed.
  const std::string before = Fixture("nul-bytes.inf");
  WriteFile(file, before);
  EXPECT_EQ(ChangeToShow("Pinball", file).result, EntryResult::kCutShort);
  EXPECT_TRUE(ReadFile(file) == before);
}

// Puts something other than a plain file at the path, then checks that its kind, its permissions
// and the names in the folder survive the call.
TEST(UnusualFilesTest, WhatIsAtThePathIsNeverReplacedByAFile) {
  const std::string text = "[Components]\r\n" + kGames + "\r\n";
  const struct {
    const char* name;
    // An ASSERT in one of these functions leaves only that function; the lstat assertion in the
    // loop ends the test if nothing was made.
    std::function<void(const TempDir&)> make;
    bool readable;
    EntryResult result;
  } cases[] = {
      {"a folder", [](const TempDir& d) { ASSERT_EQ(mkdir((d / "sysoc.inf").c_str(), 0755), 0); },
       false, EntryResult::kUnchanged},
      // Nobody writes into it: opening it for reading the usual way would wait for ever.
      {"a FIFO", [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "sysoc.inf").c_str(), 0644), 0); },
       false, EntryResult::kUnchanged},
      {"a dangling link",
       [](const TempDir& d) { ASSERT_EQ(symlink("gone.inf", (d / "sysoc.inf").c_str()), 0); },
       false, EntryResult::kUnchanged},
      {"a link to a link",
       [&](const TempDir& d) {
         WriteFile(d / "real.inf", text);
         // Relative targets are resolved from the folder that holds the link, so the bare names
         // are enough.
         ASSERT_EQ(symlink("real.inf", (d / "middle.inf").c_str()), 0);
         ASSERT_EQ(symlink("middle.inf", (d / "sysoc.inf").c_str()), 0);
       },
       true, EntryResult::kChanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, since mkdir, mkfifo and symlink fail when the name is taken.
    TempDir dir;
    c.make(dir);
    const std::vector<std::string> entries = dir.Entries();
    struct stat before;
    // lstat describes the link itself; stat would follow it and fail on the dangling one.
    ASSERT_EQ(lstat((dir / "sysoc.inf").c_str(), &before), 0);
    EXPECT_EQ(component_file::SetupFileIsReadable(dir / "sysoc.inf"), c.readable);
    EXPECT_EQ(ChangeToShow("Games", dir / "sysoc.inf").result, c.result);
    struct stat after;
    ASSERT_EQ(lstat((dir / "sysoc.inf").c_str(), &after), 0);
    // st_mode holds the file type along with the permissions, so a link replaced by a regular file
    // is caught here.
    EXPECT_EQ(after.st_mode, before.st_mode);
    // For the dangling link this also shows that gone.inf was not created.
    EXPECT_EQ(dir.Entries(), entries);
    if (c.result == EntryResult::kChanged) {
      // The edit must have passed through both links to the file at their end.
      EXPECT_EQ(ReadFile(dir / "real.inf"), "[Components]\r\n" + kShown + "\r\n");
    }
  }
}

}  // namespace
