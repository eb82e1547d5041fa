// What the Windows build reads and edits, through kernel32 itself: the other side of the
// comparison in tests/differential. Answers one request per line on standard input, with one
// line on standard output. Texts travel in hex, so that any byte may stand in them.
//   read FILE SECTION KEY...  ->  COUNT:VALUE ... (one per key, through the 1024-character
//                                 work buffer, as the program reads an entry)
//   raw FILE SECTION KEY...   ->  COUNT:BYTES ...  (kernel32's ANSI function itself)
//   show FILE KEY / hide FILE KEY  ->  RESULT ERROR  (the program's own edit)
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "component_file/component_entry.h"
#include "component_file/work_buffer.h"
#include "platform/profile.h"
#include "tests/support/hex.h"

namespace {

using test_support::FromHex;
using test_support::ToHex;

std::string Read(const std::vector<std::string>& words, bool raw) {
  std::string answer;
  for (std::size_t i = 3; i < words.size(); ++i) {
    std::string buffer(component_file::kWorkBufferSize, '\0');
    const std::string file = FromHex(words[1]);
    const std::string section = FromHex(words[2]);
    const std::string key = FromHex(words[i]);
    const auto size = static_cast<std::uint32_t>(buffer.size());
    const std::uint32_t count =
        raw ? ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), size,
                                         file.c_str())
            : platform::GetPrivateProfileStringA(section, key, "", buffer.data(), size, file);
    buffer.resize(buffer.find('\0'));
    if (i > 3) answer += ' ';
    answer += std::to_string(count);
    answer += ':';
    answer += ToHex(buffer);
  }
  return answer;
}

std::string Answer(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.size() >= 3 && (words[0] == "read" || words[0] == "raw")) {
    return Read(words, words[0] == "raw");
  }
  if (words.size() == 3 && (words[0] == "show" || words[0] == "hide")) {
    const std::string file = FromHex(words[1]);
    const std::string key = FromHex(words[2]);
    const component_file::EntryOutcome outcome = words[0] == "show"
                                                     ? component_file::ChangeToShow(key, file)
                                                     : component_file::ChangeToHide(key, file);
    return std::to_string(static_cast<int>(outcome.result)) + " " +
           std::to_string(outcome.error_code);
  }
  return "?";
}

}  // namespace

int main() {
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << Answer(line) << '\n' << std::flush;
  }
  return 0;
}
