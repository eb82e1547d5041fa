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

# A library of the project's own: its sources, the tree's root to include from, its flags.
function(kelto_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE kelto_build_flags)
endfunction()
