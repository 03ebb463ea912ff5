# One interface target that carries the warning and sanitizer flags; every target links it.
add_library(suite_warnings INTERFACE)
target_compile_options(suite_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wno-sign-conversion)
if(SUITE_WARNINGS_AS_ERRORS)
  target_compile_options(suite_warnings INTERFACE -Werror)
endif()
if(SUITE_SANITIZE)
  target_compile_options(suite_warnings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(suite_warnings INTERFACE -fsanitize=address,undefined)
  # The programs carry the suppressions of the sound libraries' leaks (see suite_program).
  set(suppressions_file ${PROJECT_SOURCE_DIR}/tests/sanitizer/sound-libraries.lsan.supp)
  file(READ ${suppressions_file} SUITE_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions_file})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
    ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
  set(SUITE_SANITIZER_DEFAULTS ${PROJECT_BINARY_DIR}/SanitizerDefaults.cpp)
endif()
