// The eight components whose entries the program edits, in the order the commands process them.
#pragma once

#include <array>
#include <string_view>

namespace component_file {

inline constexpr std::array<std::string_view, 8> kComponentRoster = {
    "Games", "AccessUtil", "CommApps", "media_clips", "MultiM", "AccessOpt", "Pinball", "MSWordPad",
};

// The section of the setup file that lists the components.
inline constexpr std::string_view kComponentsSection = "Components";

}  // namespace component_file
