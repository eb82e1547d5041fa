// The sample setup file in the Wine prefix's Windows folder, where Kelto2000.exe looks for
// it, and what kernel32 reads of it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/win32/handle.h"

namespace test_support {

// Every value of a setup file, section by section and key by key, as kernel32 reads them.
using Values = std::map<std::string, std::map<std::string, std::string>>;

Values ReadValues(const std::string& ansi_path);

// The sample's values as make removable leaves them: the roster's entries in [Components]
// lose their flag, everything else stays. Worked out here on its own, not by the program's
// splice, so that it can tell when that goes wrong.
testing::AssertionResult RemovableValues(const Values& original, Values* removable);

// The sample put in place of the Windows folder's setup file; whatever stood there before
// comes back at the end.
class SetupFile {
 public:
  SetupFile();
  ~SetupFile();
  SetupFile(const SetupFile&) = delete;
  SetupFile& operator=(const SetupFile&) = delete;

  bool Placed() const { return placed_; }
  // Its path, as the program names it.
  const std::string& Path() const { return path_; }
  const std::string& Sample() const { return sample_; }
  std::string Bytes() const;
  Values ReadValues() const { return test_support::ReadValues(ansi_path_); }
  bool Remove() const;

  // Open for reading and shared for reading only, the file cannot be opened for writing.
  platform::win32::Handle HoldAgainstWrites() const;

 private:
  std::string path_;
  std::string ansi_path_;
  std::string sample_;
  std::optional<std::string> before_;
  bool placed_ = false;
};

// The sample in place for each test, and the values that kernel32 reads of it at the start.
class SampleInPlaceTest : public testing::Test {
 protected:
  void SetUp() override;

  SetupFile setup_file_;
  Values original_;
};

}  // namespace test_support
