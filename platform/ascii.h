// Letter case the way the setup file's names and flags are compared: ASCII letters only. Every
// other byte stays as it is, so that the bytes of a multi-byte character never change.
#pragma once

#include <algorithm>
#include <string_view>

namespace platform {

// For bytes and for characters (char32_t) alike.
template <typename Character>
constexpr Character AsciiUpper(Character c) {
  return (c >= 'a' && c <= 'z') ? static_cast<Character>(c - 'a' + 'A') : c;
}

// Whether two names are equal when ASCII letters are compared regardless of case.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace platform
