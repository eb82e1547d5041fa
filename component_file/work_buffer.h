// The fixed-length buffer that every platform call returning text writes into.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace component_file {

inline constexpr std::uint32_t kWorkBufferSize = 1024;
using WorkBuffer = std::array<char, kWorkBufferSize>;

// What the call left in the buffer: the characters before the first NUL.
inline std::string_view TextBeforeNul(const WorkBuffer& buffer) {
  const std::string_view all(buffer.data(), buffer.size());
  return all.substr(0, all.find('\0'));
}

}  // namespace component_file
