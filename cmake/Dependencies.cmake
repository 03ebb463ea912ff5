# Debian packages: libportaudio (sound), libvterm (terminal emulator for the end-to-end tests),
# googletest and google benchmark. scripts/deps installs what is missing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PORTAUDIO REQUIRED IMPORTED_TARGET portaudio-2.0)
find_package(Threads REQUIRED)
if(SUITE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
endif()
if(SUITE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
