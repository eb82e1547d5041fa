#include "form/run_handler.h"

namespace form {

// Built without exceptions: there is nothing to catch, and no handler unwinds through the
// system's frames. Where the library would throw, the program has ended (app/runtime_win32.cpp).
void RunHandler(const std::function<void()>& handler) {
  if (handler) handler();
}

}  // namespace form
