// Texts as hex digits and back: how the kernel32 oracle (tests/win32/profile_oracle.cpp) and
// its client (tests/differential) pass texts that may hold any byte on one line.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

inline std::string ToHex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

inline std::string FromHex(std::string_view hex) {
  std::string text;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    text += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return text;
}

}  // namespace test_support
