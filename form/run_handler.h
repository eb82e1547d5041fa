// Runs an event handler of the form's: nothing it throws may reach the toolkit's event
// loop, and Load and the commands go on without a word, as the form's design expects.
#pragma once

#include <functional>

namespace form {

inline void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (...) {
  }
}

}  // namespace form
