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
endif()
