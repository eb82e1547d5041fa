// The Windows build's profile functions, through kernel32 under Wine: a client of the
// program tests/win32/profile_oracle.cpp, which stays running while the comparison asks it.
// The prefix is the caller's (WINEPREFIX, as tools/wine-run.sh sets it).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "component_file/component_entry.h"

namespace differential {

// What one read gave: the count the function returned and the text in the buffer.
struct Read {
  std::uint32_t count = 0;
  std::string text;
  bool operator==(const Read&) const = default;
};

class Kernel32Oracle {
 public:
  explicit Kernel32Oracle(const std::string& program);
  ~Kernel32Oracle();
  Kernel32Oracle(const Kernel32Oracle&) = delete;
  Kernel32Oracle& operator=(const Kernel32Oracle&) = delete;

  // The value of each key in the section of the file (a Linux path), through
  // platform::GetPrivateProfileStringA of the Windows build, with the program's work buffer.
  std::vector<Read> ReadValues(const std::string& file, const std::string& section,
                               const std::vector<std::string>& keys);
  // The same through kernel32's GetPrivateProfileStringA itself: its bytes, in code page 932.
  std::vector<Read> ReadBytes(const std::string& file, const std::string& section,
                              const std::vector<std::string>& keys);
  // component_file::ChangeToShow or ChangeToHide of the Windows build.
  component_file::EntryOutcome Change(bool show, const std::string& file, const std::string& key);

 private:
  std::string Ask(const std::string& request);
  std::vector<Read> ReadWith(const char* command, const std::string& file,
                             const std::string& section, const std::vector<std::string>& keys);

  pid_t child_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
};

}  // namespace differential
