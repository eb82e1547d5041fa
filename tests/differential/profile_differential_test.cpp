// The POSIX stand-ins against kernel32 itself: the same generated setup files read and edited
// by the Linux build and by the Windows build under Wine, which must agree. Run as
//   kelto_profile_differential_test KELTO_PROFILE_ORACLE.EXE
// inside a Wine prefix with code page 932 (tools/wine-run.sh). A difference fails with the
// smallest file that still shows it.
//
// Where the two may differ, and why (nothing else is let through):
//  - a value with a NUL inside: kernel32 hands over what stands before the NUL, which an
//    edit would then write back, losing the rest; the stand-ins hand over nothing;
//  - a value that fills the work buffer: each cuts it in its own way (bytes of code page
//    932, bytes of UTF-8); both leave it alone when editing, which is compared;
//  - a UTF-8 byte-order mark, which Wine reads as Windows does not: no file has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "component_file/component_entry.h"
#include "component_file/component_roster.h"
#include "component_file/work_buffer.h"
#include "platform/posix/profile_format.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"
#include "tests/differential/kernel32_oracle.h"
#include "tests/differential/setup_file_generator.h"
#include "tests/support/files.h"

namespace {

using differential::GeneratedFile;
using differential::Kernel32Oracle;
using differential::Read;
using test_support::TempDir;
using test_support::WriteFile;

const char* g_oracle_program = nullptr;

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0)) : fallback;
}

std::vector<std::string> RosterKeys() {
  return {component_file::kComponentRoster.begin(), component_file::kComponentRoster.end()};
}

std::string Escaped(std::string_view bytes) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      out << '\\' << c;
    } else if (c >= 0x20 && c < 0x7F) {
      out << c;
    } else if (c == '\n') {
      out << "\\n";
    } else if (c == '\r') {
      out << "\\r";
    } else {
      static const char kDigits[] = "0123456789abcdef";
      out << "\\x" << kDigits[c >> 4] << kDigits[c & 15];
    }
  }
  out << '"';
  return out.str();
}

std::string Shown(const Read& read) {
  return std::to_string(read.count) + " " + Escaped(read.text);
}

Read PosixRead(const std::string& file, const std::string& key) {
  std::array<char, component_file::kWorkBufferSize> buffer{};
  const std::uint32_t count = platform::GetPrivateProfileStringA(
      std::string(component_file::kComponentsSection), key, "", buffer.data(),
      static_cast<std::uint32_t>(buffer.size()), file);
  return {count, buffer.data()};
}

// Whether the entry is one of those where the two may differ (see the top of this file).
bool MayDiffer(const std::string& text, const std::string& key) {
  const auto entry = platform::posix::FindEntry(text, component_file::kComponentsSection, key);
  if (!entry) return false;
  const platform::posix::TextEncoding encoding = platform::posix::EncodingOf(text);
  for (std::size_t at = entry->value_begin; at < entry->value_end;) {
    const platform::posix::Character c = platform::posix::CharacterAt(text, at, encoding);
    if (c.code == 0) return true;
    at += c.size;
  }
  // Near the buffer in the file's bytes (no fewer than its characters) or in UTF-8.
  const std::size_t utf8 = platform::posix::ValueText(text, *entry).value_or("").size();
  return std::max(entry->value_end - entry->value_begin, utf8) + 2 >=
         component_file::kWorkBufferSize;
}

struct Counts {
  int files = 0;
  int reads = 0;
  int edits = 0;
  int let_through = 0;
};

class Comparison {
 public:
  explicit Comparison(Kernel32Oracle& oracle) : oracle_(oracle) {}

  // The first difference between the two builds on this file, or nullopt.
  std::optional<std::string> Difference(const GeneratedFile& file, Counts& counts) {
    const std::string name = std::to_string(++serial_);
    const std::string original = dir_ / ("f" + name + ".inf");
    WriteFile(original, file.bytes);
    const std::vector<std::string> keys = RosterKeys();
    const std::vector<Read> before = oracle_.ReadValues(original, "Components", keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (MayDiffer(file.bytes, keys[i])) {
        ++counts.let_through;
        continue;
      }
      ++counts.reads;
      const Read ours = PosixRead(original, keys[i]);
      if (ours != before[i]) {
        return "reading " + keys[i] + ": the stand-ins give " + Shown(ours) + ", kernel32 " +
               Shown(before[i]);
      }
    }
    if (MayDiffer(file.bytes, file.key)) {
      ++counts.let_through;
      return std::nullopt;
    }
    ++counts.edits;
    const std::string ours_file = dir_ / ("a" + name + ".inf");
    const std::string theirs_file = dir_ / ("b" + name + ".inf");
    WriteFile(ours_file, file.bytes);
    WriteFile(theirs_file, file.bytes);
    const auto ours = file.show ? component_file::ChangeToShow(file.key, ours_file)
                                : component_file::ChangeToHide(file.key, ours_file);
    const auto theirs = oracle_.Change(file.show, theirs_file, file.key);
    const std::string edit = std::string(file.show ? "showing " : "hiding ") + file.key;
    if (ours.result != theirs.result) {
      return edit + ": the stand-ins' result is " + std::to_string(static_cast<int>(ours.result)) +
             ", kernel32's " + std::to_string(static_cast<int>(theirs.result));
    }
    // What kernel32 reads after each edit, in its own bytes, must be the same for both: the
    // edited entry, and every other one, which kernel32's own edit leaves as it was.
    const std::vector<Read> ours_after = oracle_.ReadBytes(ours_file, "Components", keys);
    const std::vector<Read> theirs_after = oracle_.ReadBytes(theirs_file, "Components", keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (ours_after[i] != theirs_after[i]) {
        return edit + ", kernel32 then reads " + keys[i] + " as " + Shown(ours_after[i]) +
               " after the stand-ins' edit, " + Shown(theirs_after[i]) + " after its own";
      }
    }
    return std::nullopt;
  }

  // The file made as small as it goes while it still shows a difference.
  GeneratedFile Smallest(GeneratedFile file) {
    Counts ignored;
    const bool unicode =
        platform::posix::EncodingOf(file.bytes) != platform::posix::TextEncoding::kAnsi;
    const std::size_t unit = unicode ? 2 : 1;
    const std::size_t start = unicode ? 2 : 0;
    for (std::size_t chunk = (file.bytes.size() - start) / 2 / unit * unit; chunk >= unit;
         chunk = chunk / 2 / unit * unit) {
      for (std::size_t at = start; at + chunk <= file.bytes.size();) {
        GeneratedFile smaller = file;
        smaller.bytes.erase(at, chunk);
        if (Difference(smaller, ignored)) {
          file = std::move(smaller);
        } else {
          at += chunk;
        }
      }
      if (chunk == unit) break;
    }
    return file;
  }

 private:
  Kernel32Oracle& oracle_;
  TempDir dir_;
  int serial_ = 0;
};

// Every code of code page 932, one byte or a lead byte and any byte after it, in values of
// sixteen codes each, between brackets: each value reads as through kernel32, or is not
// handed over by both.
TEST(ProfileDifferentialTest, EveryCodeOfTheCodePageReadsAsThroughKernel32) {
  Kernel32Oracle oracle(g_oracle_program);
  TempDir dir;
  const auto hex = [](unsigned code) {
    static const char kDigits[] = "0123456789abcdef";
    return std::string{kDigits[code >> 12 & 15], kDigits[code >> 8 & 15], kDigits[code >> 4 & 15],
                       kDigits[code & 15]};
  };
  std::string text = "[Components]\r\n";
  std::vector<std::string> keys;
  int codes = 0;
  for (unsigned first = 0; first < 256; ++first) {
    const bool lead = (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC);
    if (first > 0 && !lead) continue;  // first 0: the single bytes
    for (unsigned row = 0; row < 256; row += 16) {
      keys.push_back("K" + hex(first << 8 | row));
      text += keys.back() + "=<";
      for (unsigned second = std::max(row, 1u); second < row + 16; ++second, ++codes) {
        if (first != 0) text += static_cast<char>(first);
        text += static_cast<char>(second);
      }
      text += ">\r\n";
    }
  }
  const std::string file = dir / "codes.inf";
  WriteFile(file, text);
  const std::vector<Read> theirs = oracle.ReadValues(file, "Components", keys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Read ours = PosixRead(file, keys[i]);
    EXPECT_EQ(ours, theirs[i]) << keys[i] << ": the stand-ins give " << Shown(ours) << ", kernel32 "
                               << Shown(theirs[i]);
  }
  std::cout << codes << " codes in " << keys.size() << " values read alike\n";
}

TEST(ProfileDifferentialTest, GeneratedFilesReadAndEditAsThroughKernel32) {
  const std::uint32_t seed = FromEnvironment("KELTO_DIFFERENTIAL_SEED", 2000);
  const std::uint32_t files = FromEnvironment("KELTO_DIFFERENTIAL_FILES", 2500);
  Kernel32Oracle oracle(g_oracle_program);
  Comparison comparison(oracle);
  differential::SetupFileGenerator generator(seed);
  Counts counts;
  for (std::uint32_t i = 0; i < files; ++i) {
    const GeneratedFile file = generator.Next();
    ++counts.files;
    if (const auto difference = comparison.Difference(file, counts)) {
      const GeneratedFile smallest = comparison.Smallest(file);
      Counts ignored;
      FAIL() << "file " << i << " of seed " << seed << ": " << *difference
             << "\nthe smallest file that shows a difference (" << smallest.key << ", "
             << (smallest.show ? "show" : "hide") << "): " << Escaped(smallest.bytes) << "\n"
             << comparison.Difference(smallest, ignored).value_or("");
    }
  }
  std::cout << counts.files << " files: " << counts.reads << " reads and " << counts.edits
            << " edits alike; " << counts.let_through << " let through (NUL, buffer full)\n";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " KELTO_PROFILE_ORACLE.EXE\n";
    return 2;
  }
  g_oracle_program = argv[1];
  return RUN_ALL_TESTS();
}
