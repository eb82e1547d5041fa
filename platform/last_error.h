// Why the last failed call failed, as Windows tells it: a Windows error code, kept for the
// calling thread until the next call that fails.
#pragma once

#include <cstdint>

namespace platform {

// The codes that the program tells apart, by their Windows values.
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorWriteProtect = 19;
inline constexpr std::uint32_t kErrorWriteFault = 29;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorLockViolation = 33;
inline constexpr std::uint32_t kErrorHandleDiskFull = 39;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorDiskFull = 112;
inline constexpr std::uint32_t kErrorNoUnicodeTranslation = 1113;

// On Windows kernel32's own. On POSIX the code that the profile layer's stand-ins set when
// a write fails (platform/posix/profile_layer.h says which).
std::uint32_t GetLastError();

}  // namespace platform
