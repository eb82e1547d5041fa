/*
 * Checks how the path of the setup file is built from a Windows directory, and that this directory
 * is taken from WINDIR. IniPathFor is tried alone on fixed names, while LocateIniFile runs under
 * ScopedWindir, so that each block works with its own value of the variable.
 */
#include "component_file/setup_file_location.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows_directory.h"
#include "tests/support/posix_support.h"

namespace {

using component_file::IniLocation;
using component_file::IniPathFor;
using component_file::LocateIniFile;
using test_support::ScopedWindir;

TEST(SetupFileLocationTest, JoinsWithExactlyOneBackslash) {
  const struct {
    const char* directory;
    const char* path;
  } cases[] = {
      {"C:\\WINNT", "C:\\WINNT\\inf\\sysoc.inf"},
      {"D:\\", "D:\\inf\\sysoc.inf"},
      {"/mnt/win/WINNT", "/mnt/win/WINNT\\inf\\sysoc.inf"},
      {"/mnt/win/WINNT/", "/mnt/win/WINNT/\\inf\\sysoc.inf"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(IniPathFor(c.directory), c.path);
  }
}

TEST(SetupFileLocationTest, TakesTheWindowsDirectoryFromWindirEveryTime) {
  {
    ScopedWindir windir(std::string("/srv/windows/WINNT"));
    const IniLocation expected{{"/srv/windows/WINNT"}, "/srv/windows/WINNT\\inf\\sysoc.inf"};
    EXPECT_EQ(LocateIniFile(), expected);
    EXPECT_EQ(LocateIniFile(), expected);
  }
  {
    ScopedWindir windir(std::string("/other"));
    EXPECT_EQ(LocateIniFile().cIniPath, "/other\\inf\\sysoc.inf");
  }
  // An empty WINDIR names nothing: the mounted volumes are looked through as without it
  // (windows_volume_test.cpp).
  IniLocation unset;
  {
    ScopedWindir windir(std::nullopt);
    unset = LocateIniFile();
  }
  ScopedWindir windir(std::string(""));
  EXPECT_EQ(LocateIniFile(), unset);
  EXPECT_FALSE(component_file::SetupFileIsReadable(""));
}

TEST(SetupFileLocationTest, WindowsDirectoryThatDoesNotFitLeavesTheBufferEmpty) {
  ScopedWindir windir(std::string("C:\\WINNT"));
  char buffer[8] = "garbage";
  // C:\WINNT has 8 characters, so 8 bytes leave no room for the terminator and the size needed, 9,
  // is returned. When it fits, the result is the length without the terminator, 8.
  EXPECT_EQ(platform::GetWindowsDirectoryA(buffer, sizeof buffer), 9u);
  EXPECT_STREQ(buffer, "");
  char fits[9];
  EXPECT_EQ(platform::GetWindowsDirectoryA(fits, sizeof fits), 8u);
  EXPECT_STREQ(fits, "C:\\WINNT");
}

}  // namespace
