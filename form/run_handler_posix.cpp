/*
 * Calls a handler and drops any exception without reporting it.
 */
#include "form/run_handler.h"

namespace form {

void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (...) {
  }
}

}  // namespace form
