// Waiting for what another process does: polls until something holds, or the time is up.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace test_support {

// The longest that one step may take: a window to appear, a key to take effect.
constexpr DWORD kStepTimeoutMs = 10000;
constexpr DWORD kPollMs = 20;

// Polls `ready` until it gives something true, or the time is up: what it gave last.
template <typename Ready>
auto WaitFor(Ready ready, DWORD timeout_ms = kStepTimeoutMs) -> decltype(ready()) {
  const DWORD start = GetTickCount();
  for (;;) {
    auto result = ready();
    if (result || GetTickCount() - start >= timeout_ms) return result;
    Sleep(kPollMs);
  }
}

// Polls a check until it passes, or the time is up: its last result.
template <typename Check>
testing::AssertionResult Eventually(Check check) {
  testing::AssertionResult result = testing::AssertionFailure();
  WaitFor([&] {
    result = check();
    return static_cast<bool>(result);
  });
  return result;
}

}  // namespace test_support
