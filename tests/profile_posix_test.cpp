// The POSIX profile layer on real files: what a read returns, and that a write changes the
// one value and not a byte more.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/profile.h"
#include "tests/support/posix_support.h"

namespace {

using namespace std::string_literals;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// An absent key and an empty value both come back as "", since the default is empty. The result is
// built from a C string, so it would end at a NUL inside the value.
std::string Read(const std::string& file, const std::string& key,
                 const std::string& section = "Components") {
  std::array<char, 1024> buffer{};
  platform::GetPrivateProfileStringA(section, key, "", buffer.data(), buffer.size(), file);
  return buffer.data();
}

// The section is fixed to Components; a test that needs another one calls the platform function
// itself. False means the write was refused or failed, with the reason left in
// platform::GetLastError.
bool Write(const std::string& file, const std::string& key, const std::string& value) {
  return platform::WritePrivateProfileStringA("Components", key, value, file);
}

TEST(ProfileReadTest, FindsValuesTheWayWindowsDoes) {
  // The file bytes are in the code page, or whatever the case puts there, while the expected text
  // is UTF-8. For example \x83\x51 is one Shift-JIS character and must come back as the three
  // UTF-8 bytes of U+30B2. A pair with no character, such as \x88 followed by x, gives the single
  // replacement U+30FB, and so does a lead byte with nothing after it.
  const struct {
    const char* name;
    // A std::string and not a pointer, because some cases hold a NUL that a C string would end at;
    // those literals carry the s suffix to keep their full length.
    std::string text;
    const char* key;
    const char* expected;
  } cases[] = {
      {"plain", "[Components]\r\nGames=a,HIDE,7\r\n", "Games", "a,HIDE,7"},
      {"names ignore case", "[components]\nGAMES=v\n", "Games", "v"},
      {"space around key and value", "[Components]\n  Games \t=  a,HIDE, 7 \t\n", "Games",
       "a,HIDE, 7"},
      {"spaces inside brackets", "[ Components ]\nGames=v\n", "Games", "v"},
      {"double quotes dropped", "[Components]\nGames=\"a,HIDE,7\"\n", "Games", "a,HIDE,7"},
      {"single quotes dropped", "[Components]\nGames='a'\n", "Games", "a"},
      {"unmatched quotes kept", "[Components]\nGames=\"a'\n", "Games", "\"a'"},
      {"a ; line names another key", "[Components]\n;Games=x\n  ; Games=y\nGames=z\n", "Games",
       "z"},
      {"first key wins", "[Components]\nGames=first\ngames=second\n", "Games", "first"},
      {"first section wins", "[Components]\nPinball=p\n[Components]\nGames=g\n", "Games", ""},
      {"other section", "[Other]\nGames=x\n[Components]\nPinball=p\n", "Games", ""},
      {"no section", "Games=x\n", "Games", ""},
      {"missing key", "[Components]\nPinball=p\n", "Games", ""},
      {"prefix of a key", "[Components]\nGamesX=x\n", "Games", ""},
      {"key without =", "[Components]\nGames\n", "Games", ""},
      {"empty value", "[Components]\nGames=\n", "Games", ""},
      {"CR alone ends lines", "[Components]\rPinball=p\rGames=g\r", "Games", "g"},
      {"no final newline", "[Components]\nGames=last", "Games", "last"},
      {"= inside the value", "[Components]\nGames=a=b\n", "Games", "a=b"},
      {"empty file", "", "Games", ""},
      {"Ctrl-Z is blank", "[Components]\n\x1aGames=x\x1a\n", "Games", "x"},
      {"'[' without ']' is a key line", "[Components]\n[\nGames=x\n", "Games", "x"},
      {"'[' without ']' opens no section", "[Components\nGames=x\n", "Games", ""},
      {"a section name ends at the last ']'", "[Components]]\nGames=x\n", "Games", ""},
      {"text after the ']' is ignored", "[Components] ;x\nGames=x\n", "Games", "x"},
      {"a NUL ends a key", "[Components]\nGames\0junk=x\n"s, "Games", "x"},
      {"a NUL ends a section name", "[Components\0junk]\nGames=x\n"s, "Games", "x"},
      {"a Shift-JIS trail byte ']' is part of its character", "[Components]\n[\x9f]\nGames=x\n",
       "Games", "x"},
      {"a lead byte takes the line end after it", "[Components]\nGames=\x82\ny\n", "Games",
       "\u30fby"},
      {"a lead byte at the end", "[Components]\nGames=\x82", "Games", "\u30fb"},
      {"an unassigned code", "[Components]\nGames=\x88x\n", "Games", "\u30fb"},
      {"Shift-JIS text", "[Components]\nGames=\x83\x51\x81\x5b\x83\x80\n", "Games",
       "\u30b2\u30fc\u30e0"},
      {"NEC and IBM codes read alike", "[Components]\nGames=\xed\x40\x87\x90\n", "Games",
       "\u7e8a\u2252"},
      {"an ideographic space is no blank", "[Components]\nGames=\x81\x40x\n", "Games", "\u3000x"},
      {"a UTF-8 byte-order mark is text of the first line", "\xef\xbb\xbf[Components]\nGames=x\n",
       "Games", ""},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.text);
    EXPECT_EQ(Read(file, c.key), c.expected);
  }
}

TEST(ProfileReadTest, CutsALongValueToTheBuffer) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  const std::string value(1500, 'x');
  WriteFile(file, "[Components]\nGames=" + value + "\n");
  std::array<char, 1024> buffer;
  // Filled with a visible character so that the terminator has to come from the call itself and
  // not from a buffer that was zero beforehand.
  buffer.fill('#');
  // Of the 1500 characters 1023 fit, the last byte being kept for the terminator. The count
  // returned leaves the terminator out, so a cut value shows as the buffer size less one; with the
  // 4-byte buffer below it is 3.
  EXPECT_EQ(
      platform::GetPrivateProfileStringA("Components", "Games", "", buffer.data(), 1024, file),
      1023u);
  EXPECT_EQ(std::string(buffer.data()), value.substr(0, 1023));
  char small[4];
  EXPECT_EQ(platform::GetPrivateProfileStringA("Components", "Games", "", small, 4, file), 3u);
  EXPECT_STREQ(small, "xxx");
}

TEST(ProfileReadTest, WhatIsNoReadableFileGivesTheDefaultAndCreatesNothing) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);  // nobody writes: an open would block
  ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
  // The names cover an absent file, a folder, a pipe, a link to nothing and a device. /dev/null
  // can be opened and read, so being able to open a path is not enough: it has to be a regular
  // file.
  for (const std::string name : {"missing", "folder", "fifo", "dangling", "/dev/null"}) {
    SCOPED_TRACE(name);
    const std::string file = name.front() == '/' ? name : dir / name;
    std::array<char, 1024> buffer{};
    platform::GetPrivateProfileStringA("Components", "Games", "fallback", buffer.data(), 1024,
                                       file);
    EXPECT_STREQ(buffer.data(), "fallback");
    EXPECT_FALSE(platform::IsReadableProfileFile(file));
    // A write must be refused too, and must not create the missing file or the target of the
    // dangling link.
    EXPECT_FALSE(Write(file, "Games", "v"));
  }
  // Neither "missing" nor "nowhere" may appear here; either would mean that a read or a write had
  // created a file.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dangling", "fifo", "folder"}));
}

TEST(ProfileReadTest, WindowsPathsFindFilesWhateverTheirCase) {
  TempDir dir;
  WriteFile(dir / "WINNT/INF/SYSOC.INF", "[Components]\nGames=found\n");
  // A decoy whose folder name merely starts with inf: matching by prefix instead of by the whole
  // name could pick this file.
  WriteFile(dir / "WINNT/inf.bak/sysoc.inf", "[Components]\nGames=wrong\n");
  // Slashes and backslashes are mixed, and the parts below the temporary folder differ in case
  // from the names on disk.
  const std::string file = dir.Path() + "/winnt\\inf\\sysoc.inf";
  EXPECT_TRUE(platform::IsReadableProfileFile(file));
  EXPECT_EQ(Read(file, "Games"), "found");
  EXPECT_TRUE(Write(file, "Games", "changed"));
  EXPECT_EQ(ReadFile(dir / "WINNT/INF/SYSOC.INF"), "[Components]\nGames=changed\n");
  // The write has to land in the file under its existing name. On a file system that tells case
  // apart, using the path as given would leave a second file, sysoc.inf, beside it.
  EXPECT_EQ(dir.Entries("WINNT/INF"), std::vector<std::string>{"SYSOC.INF"});
}

TEST(ProfileWriteTest, ChangesTheOneValueAndNoOtherByte) {
  // CRLF lines, a Shift-JIS comment, odd spacing, another section with the same key, and
  // the last line without a line break.
  const std::string sjis_comment = "; \x83\x52\x83\x93\x83\x7C\x81\x5B\x83\x6C\x83\x93\x83\x67";
  // Two traps sit in this text: Games also occurs in [Version] before the wanted section, and
  // [Components2] begins with the wanted name. The Shift-JIS comment contains the byte \x5B, an
  // ASCII '[', as the second half of a character.
  const std::string before = sjis_comment + "\r\n[Version]\r\nGames = keep\r\n\r\n" +
                             "[Components]\r\n  Pinball =  p,HIDE,7  \r\n" +
                             "Games\t=\tocgen.dll,OcEntry,games.inf,HIDE,7 \r\n" +
                             "[Components2]\r\nGames=x,HIDE,y";
  // HIDE is the one thing gone, so the file is 4 bytes shorter. The tabs around the '=' and the
  // blank before the line end belong to the line and not to the value, and therefore stay.
  const std::string after = sjis_comment + "\r\n[Version]\r\nGames = keep\r\n\r\n" +
                            "[Components]\r\n  Pinball =  p,HIDE,7  \r\n" +
                            "Games\t=\tocgen.dll,OcEntry,games.inf,,7 \r\n" +
                            "[Components2]\r\nGames=x,HIDE,y";
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, before);
  // The key is given in capitals, yet the file must keep its own spelling, Games: the name on the
  // line is matched but not rewritten.
  EXPECT_TRUE(Write(file, "GAMES", "ocgen.dll,OcEntry,games.inf,,7"));
  EXPECT_EQ(ReadFile(file), after);
  EXPECT_EQ(Read(file, "Games"), "ocgen.dll,OcEntry,games.inf,,7");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

TEST(ProfileWriteTest, EditsTheEntryThatAReadFinds) {
  // The write must pick the same entry as a read would, or a value just written would not be seen.
  // A key without '=' counts as an entry with an empty value, so the write supplies the '='; a key
  // that is absent altogether is refused, as a later test shows.
  const struct {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"quoted value keeps its quotes", "[Components]\nGames=\"a,HIDE,b\"\n",
       "[Components]\nGames=\"a,,b\"\n"},
      {"first of two keys", "[Components]\nGames=1\nGames=2\n",
       "[Components]\nGames=a,,b\nGames=2\n"},
      {"empty value", "[Components]\nGames=\nX=1\n", "[Components]\nGames=a,,b\nX=1\n"},
      {"key without =", "[Components]\nGames\nX=1\n", "[Components]\nGames=a,,b\nX=1\n"},
      {"CR line ends", "[Components]\rGames=v\rX=1", "[Components]\rGames=a,,b\rX=1"},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.before);
    EXPECT_TRUE(Write(file, "Games", "a,,b"));
    EXPECT_EQ(ReadFile(file), c.after);
  }
}

// ASCII text in UTF-16 with its byte-order mark, little- or big-endian.
std::string Utf16(const std::string& ascii, bool little_endian) {
  std::string text = little_endian ? "\xff\xfe" : "\xfe\xff";
  for (const char c : ascii) {
    // The letter A becomes 41 00 in little-endian order and 00 41 in big-endian order. The zero
    // high byte is right for ASCII alone.
    text += little_endian ? c : '\0';
    text += little_endian ? '\0' : c;
  }
  return text;
}

TEST(ProfileWriteTest, WritesInTheFilesOwnEncoding) {
  // The value is handed over as UTF-8 and has to be stored in the encoding the file already has.
  // The NEC case shows that the whole value is encoded anew: \xed\x40 reads as U+7E8A, but that
  // character goes back as \xfa\x5c. In the last case the blanks survive because the quotes
  // already in the file enclose them.
  const struct {
    const char* name;
    std::string before;
    const char* value;
    std::string after;
  } cases[] = {
      {"Shift-JIS", "[Components]\nGames=x\n", "\u30b2\u30fc\u30e0",
       "[Components]\nGames=\x83\x51\x81\x5b\x83\x80\n"},
      {"a NEC code goes back as Windows writes it", "[Components]\nGames=\xed\x40,HIDE\n",
       "\u7e8a,", "[Components]\nGames=\xfa\x5c,\n"},
      {"UTF-16LE", Utf16("[Components]\r\nGames=a,HIDE,b\r\nX=1", true), "a,,b",
       Utf16("[Components]\r\nGames=a,,b\r\nX=1", true)},
      {"UTF-16BE", Utf16("[Components]\nGames=\"a,HIDE,b\"\n", false), "a,,b",
       Utf16("[Components]\nGames=\"a,,b\"\n", false)},
      {"blanks at the ends of a quoted value", "[Components]\nGames=\"x\"\n", " y ",
       "[Components]\nGames=\" y \"\n"},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.before);
    EXPECT_TRUE(Write(file, "Games", c.value));
    EXPECT_TRUE(ReadFile(file) == c.after);
    // Reading back closes the circle: whatever bytes were stored, the caller must get the same
    // UTF-8 text that it wrote.
    EXPECT_EQ(Read(file, "Games"), c.value);
  }
}

TEST(ProfileWriteTest, RefusesAValueThatWouldNotReadBackTheSame) {
  // Two kinds of refusal are told apart. Text that cannot be converted gives
  // kErrorNoUnicodeTranslation, even for a UTF-16 file that could hold the character, because a
  // read goes through the code page. Text that a read would trim gives kErrorInvalidParameter: "
  // y" would come back as "y", 'y' without its quotes, and a final Ctrl-Z would be dropped as a
  // blank.
  const struct {
    const char* name;
    std::string text;
    const char* value;
    std::uint32_t error;
  } cases[] = {
      {"not in the code page", "[Components]\nGames=x\n", "caf\u00e9",
       platform::kErrorNoUnicodeTranslation},
      {"not in the code page, UTF-16", Utf16("[Components]\nGames=x\n", true), "\U0001f600",
       platform::kErrorNoUnicodeTranslation},
      {"not UTF-8", "[Components]\nGames=x\n", "\xff", platform::kErrorNoUnicodeTranslation},
      {"a blank at the start, unquoted", "[Components]\nGames=x\n", " y",
       platform::kErrorInvalidParameter},
      {"quotes of its own", "[Components]\nGames=x\n", "'y'", platform::kErrorInvalidParameter},
      {"Ctrl-Z at the end", "[Components]\nGames=x\n", "y\x1a", platform::kErrorInvalidParameter},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.text);
    EXPECT_FALSE(Write(file, "Games", c.value));
    EXPECT_EQ(platform::GetLastError(), c.error);
    // A refusal has to come before the file is touched, so the bytes are compared as well as the
    // error.
    EXPECT_TRUE(ReadFile(file) == c.text);
  }
}

TEST(ProfileReadTest, AValueNotCarriedByTheCodePageIsNotHandedOver) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a NUL inside", "[Components]\nGames=a\0b\n"s},
      {"a byte Windows reads as a private character", "[Components]\nGames=a\xa0\n"},
      {"UTF-16 text beyond the code page",
       "\xff\xfe[\0C\0o\0m\0p\0o\0n\0e\0n\0t\0s\0]\0\n\0G\0a\0m\0e\0s\0=\0\xe9\0"s},
  };
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.text);
    // Zeroed so that the length taken below is defined even if the call writes nothing.
    std::array<char, 1024> buffer{};
    const std::uint32_t count = platform::GetPrivateProfileStringA(
        "Components", "Games", "", buffer.data(), buffer.size(), file);
    // The mismatch is the signal: a count that differs from the length of the string in the buffer
    // tells the caller that the value did not come through whole. Equal numbers would pass off
    // altered text as the real value.
    EXPECT_NE(count, std::char_traits<char>::length(buffer.data()));
  }
}

TEST(ProfileWriteTest, RefusesWhatWouldAddToTheFile) {
  // A write replaces the value of an entry that exists; it adds no key, no section and no line.
  // Games stands in [Other] so that a search running past the end of [Components] would be caught.
  const std::string text = "[Components]\nPinball=p\n[Other]\nGames=g\n";
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, text);
  EXPECT_FALSE(Write(file, "Games", "v"));  // only in another section
  EXPECT_FALSE(platform::WritePrivateProfileStringA("Missing", "Pinball", "v", file));
  // The line break would end Pinball's line and turn the rest of the value into a Games entry of
  // its own.
  EXPECT_FALSE(Write(file, "Pinball", "p\r\nGames=injected"));
  // The explicit length keeps the NUL; without it the string would be a plain "p" and the write
  // would be a valid one.
  EXPECT_FALSE(Write(file, "Pinball", std::string("p\0q", 3)));
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

TEST(ProfileWriteTest, KeepsPermissionBitsAndFollowsLinks) {
  TempDir dir;
  const std::string target = dir / "real/sysoc.inf";
  WriteFile(target, "[Components]\nGames=a,HIDE,b\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  // A relative link target counts from the folder of the link, so link2 leads to link1 and that to
  // real/sysoc.inf. Replacing link2 itself would leave the real file unchanged.
  ASSERT_EQ(symlink("real/sysoc.inf", (dir / "link1").c_str()), 0);
  ASSERT_EQ(symlink("link1", (dir / "link2").c_str()), 0);
  EXPECT_TRUE(Write(dir / "link2", "Games", "a,,b"));

  EXPECT_EQ(ReadFile(target), "[Components]\nGames=a,,b\n");
  struct stat info;
  // lstat describes the link itself where stat would follow it, so it shows whether a link was
  // replaced by a regular file.
  ASSERT_EQ(lstat(target.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(lstat((dir / "link1").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat((dir / "link2").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(dir.Entries("real"), std::vector<std::string>{"sysoc.inf"});
}

TEST(ProfileWriteTest, AFailedWriteLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  // The original takes 229 bytes, already more than the limit of 64 used below. Emptying it and
  // writing in place would therefore leave at most 64 bytes, which the comparison with the old
  // text would catch.
  const std::string text = "[Components]\r\nGames=" + std::string(200, 'x') + ",HIDE,7\r\n";
  WriteFile(file, text);
  // The new version is larger than any file may grow: writing it fails midway.
  const int written = test_support::RunWithFileSizeLimit(
      64, [&] { return Write(file, "Games", std::string(300, 'y')) ? 1 : 0; });
  EXPECT_EQ(written, 0);
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
  // Without the limit the same write goes through.
  EXPECT_TRUE(Write(file, "Games", std::string(300, 'y')));
}

TEST(ProfileWriteTest, RefusesAReadOnlyFileEvenForRoot) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  const std::string text = "[Components]\nGames=a,HIDE,b\n";
  WriteFile(file, text);
  // Root passes the permission check when opening a file, and replacing a file needs write access
  // to its folder and not to the file. The refusal therefore has to come from looking at the mode
  // bits.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_FALSE(Write(file, "Games", "a,,b"));
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sysoc.inf"});
}

TEST(ProfileWriteTest, KeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, "[Components]\nGames=a,HIDE,b\n");
  // The numbers need no matching account. A file newly created by root would normally belong to
  // root, so a write that puts a new file in place has to hand the owner and group over.
  ASSERT_EQ(chown(file.c_str(), 4321, 8765), 0);
  EXPECT_TRUE(Write(file, "Games", "a,,b"));
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
}

}  // namespace

// Only files named as a killed write names its temporary file go; neighbours that merely
// look alike stay.
TEST(ProfileWriteTest, ClearsAwayOnlyWhatKilledWritesLeft) {
  TempDir dir;
  const std::string file = dir / "sysoc.inf";
  WriteFile(file, "[Components]\nGames=g,HIDE,7\n");
  // Both have the target's full name, the marker and exactly six letters or digits, and so must be
  // gone after the next write.
  for (const char* name : {"sysoc.inf.kelto-a1B2c3", "sysoc.inf.kelto-ZZZZZZ"}) {
    WriteFile(dir / name, "half a file");
  }
  const std::vector<std::string> kept = {
      "other.inf.kelto-a1B2c3",   // another file's
      "sysoc.inf.kelto-a1B2",     // too short
      "sysoc.inf.kelto-a1B2c3d",  // too long
      "sysoc.inf.kelto-a1B-c3",   // not letters and digits
  };
  for (const std::string& name : kept) WriteFile(dir / name, "someone else's");
  // The link and the folder have names that fit the pattern exactly, but they are not regular
  // files and must stay.
  ASSERT_EQ(symlink("sysoc.inf", (dir / "sysoc.inf.kelto-L1nk00").c_str()), 0);
  ASSERT_EQ(mkdir((dir / "sysoc.inf.kelto-F0lder").c_str(), 0755), 0);

  // The clearing is part of an ordinary successful write; no separate call asks for it.
  ASSERT_TRUE(platform::WritePrivateProfileStringA("Components", "Games", "g,,7", file));

  std::vector<std::string> expected = kept;
  expected.insert(expected.end(),
                  {"sysoc.inf", "sysoc.inf.kelto-F0lder", "sysoc.inf.kelto-L1nk00"});
  // Entries is compared in sorted order, and capitals sort before small letters, so F0lder and
  // L1nk00 come ahead of the a1B2 names.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Entries(""), expected);
  EXPECT_EQ(ReadFile(file), "[Components]\nGames=g,,7\n");
}
