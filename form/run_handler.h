// Runs an event handler of the form's: nothing it throws may reach the toolkit's event
// loop, and Load and the commands go on without a word, as the form's design expects.
#pragma once

#include <functional>

namespace form {

// Runs `handler`, if there is one, until it returns or fails. Where the build has exceptions
// (run_handler_posix.cpp), what it throws goes no further. The Windows build has none
// (run_handler_win32.cpp): nothing there throws, and a failure that would ends the program.
void RunHandler(const std::function<void()>& handler);

}  // namespace form
