// The exe's own runtime pieces (app/runtime_win32.cpp), in a program built as the exe is
// (runtime_probe.cpp): where the library would throw, the program ends at once with the
// cause as its exit code, and the C99 rounding that msvcrt.dll lacks rounds as C does.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/win32/handle.h"
#include "tests/win32/support/window_info.h"

namespace {

using platform::win32::Handle;

// The probe's exit code, or nullopt when it did not start or did not end within a while.
std::optional<DWORD> RunProbe(const std::wstring& arguments) {
  const std::wstring path = test_support::WindowsPath(KELTO_RUNTIME_PROBE);
  std::wstring command_line = L"\"" + path + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return std::nullopt;
  }
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  DWORD code = 0;
  if (WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.Get(), &code)) {
    TerminateProcess(process.Get(), 1);
    return std::nullopt;
  }
  return code;
}

TEST(RuntimeTest, WhereTheLibraryWouldThrowTheProgramEndsAtOnce) {
  // Not 100, which the probe returns when the call came back, nor abort()'s 3, which an
  // exception that nothing catches would give.
  const struct {
    const wchar_t* arguments;
    const char* what;
    DWORD code;
  } cases[] = {
      {L"allocate", "an allocation that fails", ERROR_NOT_ENOUGH_MEMORY},
      {L"string", "a string longer than a string can be", ERROR_NOT_ENOUGH_MEMORY},
      {L"at", "an index out of range", ERROR_INTERNAL_ERROR},
      {L"function", "a call of an empty std::function", ERROR_INTERNAL_ERROR},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunProbe(c.arguments), std::optional<DWORD>(c.code)) << c.what;
  }
}

// The float's bits in hex, as the probe takes it.
std::wstring Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::wstring text(8, L'0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit, bits >>= 4) {
    *digit = L"0123456789abcdef"[bits & 0xF];
  }
  return text;
}

TEST(RuntimeTest, LroundfRoundsHalvesAwayFromZero) {
  const float below_half = std::nextafter(0.5f, 0.0f);
  const struct {
    float value;
    long rounded;
  } cases[] = {
      {0.0f, 0},
      {below_half, 0},
      {0.5f, 1},
      {1.5f, 2},
      {2.5f, 3},
      {582.5f, 583},
      {16.25f, 16},
      {-below_half, 0},
      {-0.5f, -1},
      {-2.5f, -3},
      {-16.75f, -17},
      {8388607.5f, 8388608},  // the last float with a fraction
      {16777215.0f, 16777215},
      {-2147483648.0f, LONG_MIN},
      {1e10f, LONG_MIN},  // out of range: what the x87 unit gives
      {std::numeric_limits<float>::quiet_NaN(), LONG_MIN},
  };
  for (const auto& c : cases) {
    const std::optional<DWORD> code = RunProbe(L"lroundf " + Bits(c.value));
    ASSERT_TRUE(code) << c.value;
    EXPECT_EQ(static_cast<long>(*code), c.rounded) << c.value;
  }
}

}  // namespace
