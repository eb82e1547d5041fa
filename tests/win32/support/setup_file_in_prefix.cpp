/*
 * Puts a sample setup file where Windows keeps its sysoc.inf and brings back the earlier state
 * afterwards. SetupFile reads the bytes already there before it writes, and its destructor
 * restores them, or deletes the file if there was none. Values are read with the system's own
 * profile functions, and RemovableValues works out from them what the file should hold once the
 * roster entries have lost their HIDE flag. SampleInPlaceTest ties this together by checking and
 * reading the sample before each test's body.
 */
#include "tests/win32/support/setup_file_in_prefix.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "component_file/component_roster.h"
#include "platform/ascii.h"
#include "platform/win32/text_conversion.h"
#include "tests/support/files.h"

namespace test_support {
namespace {

using platform::win32::Narrow;

// Strings one after the other, each ended by a NUL, as the profile functions list names.
std::vector<std::string> SplitAtNuls(const std::vector<char>& buffer, DWORD count) {
  std::vector<std::string> names;
  // An empty name ends the list as well as `count` does. For "a", NUL, "b", NUL the offsets run 0,
  // 2, 4.
  for (std::size_t at = 0; at < count && buffer[at] != '\0';) {
    names.emplace_back(&buffer[at]);
    at += names.back().size() + 1;
  }
  return names;
}

// `value` with the four letters of its first ",HIDE," taken out, whatever their case.
std::optional<std::string> WithoutHideFlag(const std::string& value) {
  for (std::size_t at = 0; at + 6 <= value.size(); ++at) {
    if (platform::SameIgnoringAsciiCase(std::string_view(value).substr(at, 6), ",HIDE,")) {
      // Both commas stay, so later fields keep their places: in "x,HIDE,7" the match is at 1, and
      // "x," with ",7" gives "x,,7".
      return value.substr(0, at + 1) + value.substr(at + 5);
    }
  }
  return std::nullopt;
}

// The profile functions ignore the case of keys, so the roster is matched the same way.
bool IsRosterEntry(const std::string& key) {
  return std::ranges::any_of(component_file::kComponentRoster, [&](std::string_view entry) {
    return platform::SameIgnoringAsciiCase(key, entry);
  });
}

}  // namespace

Values ReadValues(const std::string& ansi_path) {
  std::vector<char> buffer(64 * 1024);
  const auto size = static_cast<DWORD>(buffer.size());
  Values values;
  const DWORD sections = GetPrivateProfileSectionNamesA(buffer.data(), size, ansi_path.c_str());
  for (const std::string& section : SplitAtNuls(buffer, sections)) {
    // With a null key name the function lists the section's keys. It overwrites `buffer`, which is
    // fine because SplitAtNuls has already copied the section names out.
    const DWORD keys = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(), size,
                                                ansi_path.c_str());
    for (const std::string& key : SplitAtNuls(buffer, keys)) {
      std::vector<char> value(4096);
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(),
                               static_cast<DWORD>(value.size()), ansi_path.c_str());
      values[section][key] = value.data();
    }
  }
  return values;
}

// Entries outside the roster stay as they were, so a comparison with the result also shows
// unwanted changes. After a failure `*removable` may be partly edited.
testing::AssertionResult RemovableValues(const Values& original, Values* removable) {
  *removable = original;
  int edited = 0;
  for (auto& [key, value] : (*removable)["Components"]) {
    if (!IsRosterEntry(key)) continue;
    const std::optional<std::string> shown = WithoutHideFlag(value);
    if (!shown) return testing::AssertionFailure() << "the sample's " << key << " has no HIDE flag";
    value = *shown;
    ++edited;
  }
  // The loop passes over an entry that is absent without a word; only the count reveals it.
  if (edited != static_cast<int>(component_file::kComponentRoster.size())) {
    return testing::AssertionFailure() << "the sample has " << edited << " of the eight entries";
  }
  return testing::AssertionSuccess();
}

SetupFile::SetupFile() {
  std::array<wchar_t, MAX_PATH> windows{};
  const UINT length = GetWindowsDirectoryW(windows.data(), MAX_PATH);
  const std::string folder = Narrow(std::wstring(windows.data(), length));
  path_ = folder + "\\inf\\sysoc.inf";
  ansi_path_ = platform::win32::ToAnsi(path_).value_or("");
  // Has to come before the sample is written, or the sample would be taken for the user's file.
  before_ = ReadFileIfAny(path_);
  // An exception must not leave the constructor, since the destructor would then not run and the
  // earlier file would not come back. placed_ stays false instead, and SetUp reports it.
  try {
    sample_ = SampleSetupFile();
    WriteFile(path_, sample_);
    placed_ = !sample_.empty() && !ansi_path_.empty();
  } catch (const std::exception&) {
  }
}

SetupFile::~SetupFile() {
  // An exception that left a destructor would end the whole test program.
  try {
    if (before_) {
      WriteFile(path_, *before_);
    } else {
      Remove();
    }
  } catch (const std::exception&) {
  }
}

std::string SetupFile::Bytes() const { return ReadFileIfAny(path_).value_or(""); }

bool SetupFile::Remove() const {
  return DeleteFileW(platform::win32::Widen(path_).c_str()) != FALSE;
}

// Others may still read the file, but opening it to write or delete fails for as long as the
// returned handle is open.
platform::win32::Handle SetupFile::HoldAgainstWrites() const {
  return platform::win32::Handle(CreateFileW(platform::win32::Widen(path_).c_str(), GENERIC_READ,
                                             FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
}

void SampleInPlaceTest::SetUp() {
  ASSERT_TRUE(setup_file_.Placed()) << "the sample could not be put in place";
  original_ = setup_file_.ReadValues();
  // With an empty section, comparisons against original_ could hold without showing anything.
  ASSERT_FALSE(original_["Components"].empty());
}

}  // namespace test_support
