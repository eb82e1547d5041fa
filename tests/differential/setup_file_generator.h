// Small setup files of the kinds that tell profile readers apart, drawn from a seeded
// generator: Shift-JIS text in and around names, values and section headers, invalid and
// unassigned codes, Ctrl-Z, NUL, brackets, quotes, CR, LF and CRLF line ends, values around
// the 1023 characters of the work buffer, and UTF-16 files with their byte-order mark.
// A UTF-8 byte-order mark is left out: Wine reads it as Windows does not.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace differential {

struct GeneratedFile {
  std::string bytes;
  // The edit to make on it: ChangeToShow (or ChangeToHide) of this roster key.
  std::string key;
  bool show = true;
};

class SetupFileGenerator {
 public:
  explicit SetupFileGenerator(std::uint32_t seed) : random_(seed) {}
  GeneratedFile Next();

 private:
  std::mt19937 random_;
};

}  // namespace differential
