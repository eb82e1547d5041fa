// What the program's code needs of the C and C++ runtimes beyond msvcrt.dll, in place of the
// out-of-line parts of libstdc++, libsupc++ and libmingwex: Debian builds those for the
// Pentium Pro, and libstdc++'s bring the exception runtime with them. The program is built
// without exceptions, so where the library would throw, the program ends at once instead,
// before anything is left half done (an edit of the setup file, a window half made). Nothing
// ever unwinds.
#include <windows.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace {

[[noreturn]] void EndForLackOfMemory() { ExitProcess(ERROR_NOT_ENOUGH_MEMORY); }
// A call that the library refuses: a fault in the program itself.
[[noreturn]] void EndOnProgramFault() { ExitProcess(ERROR_INTERNAL_ERROR); }

void* Allocate(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (!memory) EndForLackOfMemory();
  return memory;
}

}  // namespace

// NOLINTBEGIN(misc-new-delete-overloads): replacements of the global functions
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
// NOLINTEND(misc-new-delete-overloads)

// The library's headers call these where they would throw.
// NOLINTBEGIN(cert-dcl58-cpp,bugprone-reserved-identifier): the library's own names
namespace std {
void __throw_bad_alloc() { EndForLackOfMemory(); }
void __throw_bad_array_new_length() { EndForLackOfMemory(); }
void __throw_length_error(const char* /*what*/) { EndForLackOfMemory(); }
void __throw_logic_error(const char* /*what*/) { EndOnProgramFault(); }
void __throw_out_of_range(const char* /*what*/) { EndOnProgramFault(); }
void __throw_out_of_range_fmt(const char* /*what*/, ...) { EndOnProgramFault(); }
void __throw_invalid_argument(const char* /*what*/) { EndOnProgramFault(); }
void __throw_bad_function_call() { EndOnProgramFault(); }
}  // namespace std
// NOLINTEND(cert-dcl58-cpp,bugprone-reserved-identifier)

// C99's, which msvcrt.dll lacks: the nearest whole number, halves away from zero. The twips'
// conversion to pixels rounds with it (form/twips.h).
extern "C" long lroundf(float x) {
  const float magnitude = std::fabs(x);
  // What the x87 unit gives for a number out of range, or none at all.
  if (!(magnitude < 2147483648.0f)) return LONG_MIN;
  long whole = static_cast<long>(magnitude);
  // Exact: a float and its whole part differ by a fraction that a float holds.
  if (magnitude - static_cast<float>(whole) >= 0.5f) ++whole;
  return x < 0 ? -whole : whole;
}
