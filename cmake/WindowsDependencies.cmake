# The Windows build's dependencies: threads from the toolchain, and GoogleTest built from
# Debian's sources (googletest) with the cross compiler, as the Linux one cannot link in.
# Sound goes through winmm, part of the system; the end-to-end tests need Linux and stay out.
find_package(Threads REQUIRED)
if(SUITE_BUILD_TESTS)
  set(SUITE_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # It names its targets GTest::gtest and GTest::gtest_main, as the installed one does.
  add_subdirectory(${SUITE_GOOGLETEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The runtime's localtime_r, as a POSIX C library has it.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)
