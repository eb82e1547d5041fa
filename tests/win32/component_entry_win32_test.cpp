// Showing and hiding entries through kernel32's own profile functions, in the code page 932.
//
// kernel32 rewrites lines of the file that it did not change (Wine's turns "key = value"
// into "key=value" and drops blank lines), so these tests compare the values that Windows
// reads, through its Unicode function, rather than the bytes of the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "component_file/component_entry.h"
#include "component_file/component_roster.h"
#include "component_file/setup_file_location.h"
#include "platform/profile.h"
#include "platform/win32/text_conversion.h"
#include "tests/support/files.h"

namespace {

using component_file::ChangeToHide;
using component_file::ChangeToShow;
using component_file::EntryResult;
using platform::win32::Narrow;
using platform::win32::Widen;
using test_support::SampleSetupFile;
using test_support::TempDir;
using test_support::WriteFile;

// The value Windows reads, in UTF-8; kernel32's Unicode function sees past the code page.
std::string Value(const std::string& file, const std::string& key) {
  wchar_t buffer[4096] = {};
  GetPrivateProfileStringW(L"Components", Widen(key).c_str(), L"", buffer, 4096,
                           Widen(file).c_str());
  return Narrow(buffer);
}

std::string Components(const std::string& entries) {
  return "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n[Components]\r\n" + entries;
}

TEST(ComponentEntryWin32Test, ShowAndHideEditOnlyTheFlag) {
  const struct {
    const char* name;
    component_file::EntryOutcome (*change)(const std::string&, const std::string&);
    const char* entry;
    const char* after;
    EntryResult result;
  } cases[] = {
      {"show", ChangeToShow, "Games=ocgen.dll,OcEntry,games.inf,HIDE,7",
       "ocgen.dll,OcEntry,games.inf,,7", EntryResult::kChanged},
      {"hide", ChangeToHide, "Games=ocgen.dll,OcEntry,games.inf,,7",
       "ocgen.dll,OcEntry,games.inf,HIDE,7", EntryResult::kChanged},
      {"show lower case, spaced", ChangeToShow, "games = a, b,hide,7", "a, b,,7",
       EntryResult::kChanged},
      {"already shown", ChangeToShow, "Games=a,,7", "a,,7", EntryResult::kUnchanged},
      {"already hidden", ChangeToHide, "Games=a,HIDE,7", "a,HIDE,7", EntryResult::kUnchanged},
      {"missing key", ChangeToShow, "Minesweeper=a,HIDE,7", "", EntryResult::kUnchanged},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, Components(std::string(c.entry) + "\r\nPinball=p,HIDE,7\r\n"));
    EXPECT_EQ(c.change("Games", file).result, c.result);
    EXPECT_EQ(Value(file, "Games"), c.after);
    EXPECT_EQ(Value(file, "Pinball"), "p,HIDE,7");
  }
}

TEST(ComponentEntryWin32Test, TheRosterOfTheSampleFileBothWays) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, SampleSetupFile());
  const std::map<std::string, std::string> others = {
      {"WBEM", "ocgen.dll,OcEntry,wbemoc.inf,hide,7"},
      {"Reminst", "reminst.dll,OcEntry,reminst.inf,hide,7"},
      {"TerminalServer", "TsOc.dll, HydraOc, TsOc.inf,,2"},
  };
  std::map<std::string, std::string> before;
  for (const std::string_view key : component_file::kComponentRoster) {
    before[std::string(key)] = Value(file, std::string(key));
  }

  for (const std::string_view key : component_file::kComponentRoster) {
    EXPECT_EQ(ChangeToShow(std::string(key), file).result, EntryResult::kChanged) << key;
  }
  for (const auto& [key, value] : before) {
    std::string shown = value;
    shown.erase(shown.find(",HIDE,") + 1, 4);
    EXPECT_EQ(Value(file, key), shown) << key;
  }
  for (const auto& [key, value] : others) EXPECT_EQ(Value(file, key), value) << key;

  for (const std::string_view key : component_file::kComponentRoster) {
    EXPECT_EQ(ChangeToHide(std::string(key), file).result, EntryResult::kChanged) << key;
  }
  for (const auto& [key, value] : before) EXPECT_EQ(Value(file, key), value) << key;
  for (const auto& [key, value] : others) EXPECT_EQ(Value(file, key), value) << key;
}

TEST(ComponentEntryWin32Test, JapaneseTextCrossesTheCodePageBothWays) {
  TempDir dir;
  // ゲーム表ソ in Shift-JIS, in the value and in the folder's name; 表 and ソ end in 0x5C,
  // which is a backslash in ASCII.
  const std::string games_sjis = "\x83\x51\x81\x5B\x83\x80\x95\x5C\x83\x5C";
  const std::string games_utf8 = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE8\xA1\xA8\xE3\x82\xBD";
  const std::string file = dir / (games_utf8 + "/sysoc.inf");
  WriteFile(file, Components("Games=" + games_sjis + ",HIDE,7\r\n"));
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(Value(file, "Games"), games_utf8 + ",,7");
  EXPECT_EQ(ChangeToHide("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(Value(file, "Games"), games_utf8 + ",HIDE,7");
}

// A Unicode setup file may hold what the code page cannot: the ANSI function reads '?' in
// its place, and writing that back would destroy it.
TEST(ComponentEntryWin32Test, AValueTheCodePageCannotCarryIsLeftUntouched) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  const std::wstring text =
      L"\xFEFF[Components]\r\nGames=caf\x00E9 \x20AC,HIDE,7\r\n"
      L"Pinball=p,HIDE,7\r\n";
  std::string bytes;
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  WriteFile(file, bytes);
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kCutShort);
  EXPECT_EQ(ChangeToHide("Games", file).result, EntryResult::kCutShort);
  EXPECT_EQ(Value(file, "Games"), "caf\xC3\xA9 \xE2\x82\xAC,HIDE,7");
  EXPECT_EQ(ChangeToShow("Pinball", file).result, EntryResult::kChanged);
  EXPECT_EQ(Value(file, "Pinball"), "p,,7");
}

TEST(ComponentEntryWin32Test, AValueLongerThanAReadReturnsIsLeftUntouched) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  // 1023 characters fit the buffer and are edited; one more and the read is cut.
  const std::string fits = "a,HIDE," + std::string(1023 - 7, 'x');
  const std::string too_long = "a,HIDE," + std::string(1024 - 7, 'x');
  WriteFile(file, Components("Games=" + fits + "\r\nPinball=" + too_long + "\r\n"));
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(ChangeToShow("Pinball", file).result, EntryResult::kCutShort);
  EXPECT_EQ(ChangeToHide("Pinball", file).result, EntryResult::kCutShort);
  EXPECT_EQ(Value(file, "Games"), "a,," + std::string(1016, 'x'));
  EXPECT_EQ(Value(file, "Pinball"), too_long);

  // In quotes, a value of 1023 characters comes back from Wine one character short, with a
  // count that looks whole: it is edited whole or left alone, never written back short.
  WriteFile(file, Components("MultiM=\"" + fits + "\"\r\n"));
  const EntryResult result = ChangeToShow("MultiM", file).result;
  EXPECT_EQ(Value(file, "MultiM"),
            result == EntryResult::kChanged ? "a,," + std::string(1016, 'x') : fits);
  EXPECT_NE(result, EntryResult::kWriteFailed);
}

TEST(ComponentEntryWin32Test, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, Components("Games=a,HIDE,7\r\n"));
  {
    // Held open by another program that lets others read it but not write it.
    const HANDLE holder = CreateFileW(Widen(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kWriteFailed);
    CloseHandle(holder);
  }
  EXPECT_EQ(Value(file, "Games"), "a,HIDE,7");
  EXPECT_EQ(ChangeToShow("Games", file).result, EntryResult::kChanged);
  EXPECT_EQ(Value(file, "Games"), "a,,7");
}

TEST(SetupFileLocationWin32Test, IsInfSysocUnderTheWindowsDirectory) {
  wchar_t directory[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(directory, MAX_PATH), 0u);
  const component_file::IniLocation expected{{Narrow(directory)},
                                             Narrow(directory) + "\\inf\\sysoc.inf"};
  EXPECT_EQ(component_file::LocateIniFile(), expected);
  EXPECT_EQ(component_file::LocateIniFile(), expected);
  EXPECT_EQ(component_file::ShownPath(expected.cIniPath), expected.cIniPath);

  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  EXPECT_FALSE(component_file::SetupFileIsReadable(file));
  EXPECT_FALSE(component_file::SetupFileIsReadable(dir.Path()));
  EXPECT_FALSE(component_file::SetupFileIsReadable(""));
  WriteFile(file, Components("Games=a,HIDE,7\r\n"));
  EXPECT_TRUE(component_file::SetupFileIsReadable(file));
}

}  // namespace
