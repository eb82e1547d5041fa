#include "component_file/hide_flag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using component_file::InsertHideFlag;
using component_file::RemoveHideFlag;

struct SpliceCase {
  const char* value;
  std::optional<std::string> without_flag;  // RemoveHideFlag
  std::optional<std::string> with_flag;     // InsertHideFlag
};

const SpliceCase kCases[] = {
    {"a,b,c,HIDE,7", "a,b,c,,7", std::nullopt},
    {"a,b,c,,7", std::nullopt, "a,b,c,HIDE,7"},
    // Letter case is ignored when searching and kept everywhere else.
    {"Ocgen.DLL,OcEntry,games.inf,hide,7", "Ocgen.DLL,OcEntry,games.inf,,7", std::nullopt},
    {"x,HiDe,y", "x,,y", std::nullopt},
    // Only a flag between two commas counts.
    {"HIDE,a,b", std::nullopt, std::nullopt},
    {"a,b,HIDE", std::nullopt, std::nullopt},
    {"a,HIDDEN,b", std::nullopt, std::nullopt},
    {"a, HIDE ,b", std::nullopt, std::nullopt},
    // Only the first flag, and only the first empty field, is edited.
    {"a,HIDE,b,HIDE,c", "a,,b,HIDE,c", std::nullopt},
    {"a,,b,,7", std::nullopt, "a,HIDE,b,,7"},
    {"a,,b,HIDE,7", "a,,b,,7", "a,HIDE,b,HIDE,7"},
    // Adjacent flags share their comma; the search runs on the first.
    {"a,HIDE,HIDE,b", "a,,HIDE,b", std::nullopt},
    {",HIDE,", ",,", std::nullopt},
    {",,", std::nullopt, ",HIDE,"},
    {",,,", std::nullopt, ",HIDE,,"},
    {"", std::nullopt, std::nullopt},
    {"ocgen.dll,OcEntry,games.inf,7", std::nullopt, std::nullopt},
    // Bytes outside ASCII (Shift-JIS here) stay in place.
    {"\x83\x51\x81\x5B\x83\x80,HIDE,\x8e\x9a", "\x83\x51\x81\x5B\x83\x80,,\x8e\x9a", std::nullopt},
};

TEST(HideFlagTest, SplicesTheFirstMatchAndKeepsTheRest) {
  for (const SpliceCase& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RemoveHideFlag(c.value), c.without_flag);
    EXPECT_EQ(InsertHideFlag(c.value), c.with_flag);
  }
}

TEST(HideFlagTest, ShowThenHideGivesBackAValueWithNoEarlierEmptyField) {
  for (const char* value : {"a,b,c,HIDE,7", "ocgen.dll,OcEntry,games.inf,HIDE,7", ",HIDE,"}) {
    SCOPED_TRACE(value);
    const auto shown = RemoveHideFlag(value);
    ASSERT_TRUE(shown);
    EXPECT_EQ(InsertHideFlag(*shown), value);
  }
  // With an empty field before the flag, the flag comes back there, in upper case.
  EXPECT_EQ(InsertHideFlag(*RemoveHideFlag("a,,b,hide,7")), "a,HIDE,b,,7");
}

}  // namespace
