#include "component_file/hide_flag.h"

#include <algorithm>

#include "platform/ascii.h"

namespace component_file {

std::optional<std::string> RemoveHideFlag(std::string_view value) {
  constexpr std::string_view kFlag = ",HIDE,";
  // ASCII only: the value comes from the ANSI code page, where no other character folds to
  // one of the letters of "HIDE", and multi-byte characters must keep every byte in place.
  const auto match = std::search(value.begin(), value.end(), kFlag.begin(), kFlag.end(),
                                 [](char a, char b) { return platform::AsciiUpper(a) == b; });
  if (match == value.end()) return std::nullopt;
  const auto open_comma = static_cast<std::size_t>(match - value.begin());
  std::string result(value.substr(0, open_comma + 1));
  result += value.substr(open_comma + 5);
  return result;
}

std::optional<std::string> InsertHideFlag(std::string_view value) {
  const auto first_comma = value.find(",,");
  if (first_comma == std::string_view::npos) return std::nullopt;
  std::string result(value.substr(0, first_comma + 1));
  result += "HIDE";
  result += value.substr(first_comma + 1);
  return result;
}

}  // namespace component_file
