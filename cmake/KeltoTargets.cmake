# The flags of the project's own code, as one target that each of its targets links
# privately: what the project builds from other sources (GoogleTest in the Windows build)
# keeps its own. kelto_add_library makes each layer's library with them.
add_library(kelto_build_flags INTERFACE)
target_compile_options(kelto_build_flags INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${KELTO_WERROR}>:-Werror>)

if(KELTO_SANITIZE OR KELTO_FUZZ)
  target_compile_options(kelto_build_flags INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kelto_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(KELTO_FUZZ)
  target_compile_options(kelto_build_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(WIN32)
  # Windows 2000 is NT 5.0: its API and nothing newer, in its Unicode form.
  target_compile_definitions(kelto_build_flags INTERFACE UNICODE _UNICODE WINVER=0x0500
    _WIN32_WINNT=0x0500 WIN32_LEAN_AND_MEAN NOMINMAX)
endif()

# The code of the program itself. Kelto2000.exe runs on the processors Windows 2000 runs on,
# down to the first Pentium: no instruction of a later one (the compiler's default is the
# Pentium Pro's CMOV and FCOMI). Nor does it need the C++ runtime's out-of-line parts, which
# Debian builds for the Pentium Pro: it is made without exceptions and RTTI, and
# app/runtime_win32.cpp gives it what little it needs of them. One thread, so no locks
# around local statics; no unwinding, so no unwind tables. The tests' own code (under tests/)
# keeps the toolchain's defaults: GoogleTest and the test helpers throw.
add_library(kelto_program_code INTERFACE)
if(WIN32)
  target_compile_options(kelto_program_code INTERFACE -march=pentium -mtune=pentium
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables)
endif()

# A library of the project's own: its sources, the tree's root to include from, its flags;
# the program's code generation too, unless it is one of the tests' own.
function(kelto_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE kelto_build_flags)
  cmake_path(IS_PREFIX KELTO_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE of_the_tests)
  if(NOT of_the_tests)
    target_link_libraries(${name} PRIVATE kelto_program_code)
  endif()
endfunction()
set(KELTO_TESTS_DIR ${PROJECT_SOURCE_DIR}/tests)
