// Kelto2000.exe starts here rather than in the C runtime's start-up code, which Debian's
// mingw-w64 builds for the Pentium Pro and which prepares much that the program never uses:
// main's arguments, wildcards, the environment, a console. What the program needs of it is
// here, built for the Pentium as the rest of the program: the x87 unit as that code sets it,
// the static objects' constructors and, at the end, their destructors, and WinMain.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// The static objects' constructors as the linker's script for PE lists them: -1, the
// constructors, a null pointer. They run from the last to the first.
extern "C" void (*__CTOR_LIST__[])();  // NOLINT(bugprone-reserved-identifier): the linker's

namespace {

using ExitFunction = void(__cdecl*)();

// What atexit was given: the destructors of static objects, each registered once its object
// is made. The program has a handful.
constexpr int kMaxExitFunctions = 32;
ExitFunction exit_functions[kMaxExitFunctions];
int exit_function_count = 0;

void RunConstructors() {
  int last = 0;
  while (__CTOR_LIST__[last + 1]) ++last;
  for (int i = last; i >= 1; --i) __CTOR_LIST__[i]();
}

void RunExitFunctions() {
  while (exit_function_count > 0) exit_functions[--exit_function_count]();
}

// The command line after the program's name, which may be quoted, and the blanks after it.
LPSTR CommandTail() {
  LPSTR tail = GetCommandLineA();
  if (*tail == '"') {
    ++tail;
    while (*tail && *tail != '"') ++tail;
    if (*tail == '"') ++tail;
  } else {
    while (*tail && *tail != ' ' && *tail != '\t') ++tail;
  }
  while (*tail == ' ' || *tail == '\t') ++tail;
  return tail;
}

// As whoever started the program asked for.
int ShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

// The C runtime's own, which the compiler calls to register a static object's destructor.
extern "C" int __cdecl atexit(ExitFunction function) {
  if (exit_function_count == kMaxExitFunctions) return -1;
  exit_functions[exit_function_count++] = function;
  return 0;
}

// The entry point, which the link names. Windows gives it a stack aligned to four bytes only.
extern "C" [[noreturn]] __attribute__((force_align_arg_pointer)) void KeltoStart() {
  // The x87 unit at its full 64-bit precision, as the C runtime's start-up leaves it.
  asm volatile("fninit");
  RunConstructors();
  const int code = WinMain(GetModuleHandleW(nullptr), nullptr, CommandTail(), ShowCommand());
  RunExitFunctions();
  ExitProcess(static_cast<UINT>(code));
}
