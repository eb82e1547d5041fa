// Conversions between the program's UTF-8 and Windows' encodings, in the ANSI code page
// that the tests run in: 932 (Shift-JIS), as on a Japanese Windows 2000.
#include "platform/win32/text_conversion.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using platform::win32::FromAnsi;
using platform::win32::Narrow;
using platform::win32::ToAnsi;
using platform::win32::Widen;

// The expected bytes below hold in code page 932 only, so a failure here accounts for failures
// there.
TEST(TextConversionTest, RunsInTheJapaneseCodePage) { ASSERT_EQ(GetACP(), 932u); }

TEST(TextConversionTest, Utf16RoundTrip) {
  // Three UTF-8 bytes make one UTF-16 unit: E7 B5 82 is U+7D42.
  EXPECT_EQ(Widen("Kelto! 2000 \xE7\xB5\x82\xE4\xBA\x86"), L"Kelto! 2000 \u7D42\u4E86");
  EXPECT_EQ(Narrow(L"\u7D42\u4E86 \u00A9"), "\xE7\xB5\x82\xE4\xBA\x86 \xC2\xA9");
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Narrow(L""), "");
}

// A row without ANSI bytes is one that ToAnsi must refuse; the others must also come back from
// FromAnsi unchanged.
TEST(TextConversionTest, AnsiBothWaysOnlyWhenNothingIsLost) {
  const struct {
    const char* name;
    std::string utf8;
    std::optional<std::string> ansi;
  } cases[] = {
      {"ASCII", "ocgen.dll,OcEntry,games.inf,HIDE,7", "ocgen.dll,OcEntry,games.inf,HIDE,7"},
      {"empty", "", ""},
      {"kanji", "\xE7\xB5\x82\xE4\xBA\x86", std::string("\x8F\x49\x97\xB9")},  // 終了
      // ソ表: the second byte of each (0x5C) is a backslash in ASCII.
      {"trail byte 0x5C", "\xE3\x82\xBD\xE8\xA1\xA8", std::string("\x83\x5C\x95\x5C")},
      {"half-width katakana", "\xEF\xBD\xB6", std::string("\xB6")},
      {"euro sign: not in 932", "\xE2\x82\xAC", std::nullopt},
      {"copyright sign: only a look-alike in 932", "\xC2\xA9", std::nullopt},
      {"not UTF-8 at all", "\xFF\xFE", std::nullopt},
      {"not UTF-8 in part", "a\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT, not ASSERT, lets the remaining rows run after a mismatch.
    EXPECT_EQ(ToAnsi(c.utf8), c.ansi);
    if (c.ansi) {
      EXPECT_EQ(FromAnsi(*c.ansi), c.utf8);
    }
  }
}

// In 932 the lead byte 0x81 needs a second byte from 0x40 to 0x7E or from 0x80 to 0xFC. The first
// row has none, 0x20 lies below that range and 0x7F in its gap. FromAnsi must give nothing, not
// text with a substitute character in it.
TEST(TextConversionTest, AnsiBytesThatWouldComeBackOtherwiseAreRefused) {
  const struct {
    const char* name;
    std::string ansi;
  } cases[] = {
      {"a lead byte at the end", "a,HIDE,\x81"},
      {"a lead byte before an ASCII byte", "a\x81\x20,HIDE,7"},
      {"a lead byte before a byte that cannot follow it", "a,\x81\x7F,7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromAnsi(c.ansi), std::nullopt);
  }
}

}  // namespace
