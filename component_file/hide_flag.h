// The text splices that take the HIDE flag out of a component's value and put it back.
// The value is never split into fields: only the first match is edited, and every other
// character is kept as it was read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace component_file {

// Removes the four letters of the first ",HIDE," (any letter case), keeping both commas:
// "a,b,c,HIDE,7" -> "a,b,c,,7". Nothing to change: nullopt.
std::optional<std::string> RemoveHideFlag(std::string_view value);

// Puts "HIDE" into the first empty field, between the first ",,":
// "a,b,c,,7" -> "a,b,c,HIDE,7". Nothing to change: nullopt.
std::optional<std::string> InsertHideFlag(std::string_view value);

}  // namespace component_file
