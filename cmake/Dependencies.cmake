# Debian packages: libpulse-dev and libasound2-dev (the sound libraries' headers: the sound player
# loads them at run time),
# libncurses-dev (terminfo's libtinfo, asked whether a terminal has colours), libvterm (terminal emulator for the end-to-end tests), googletest and google
# benchmark. scripts/deps installs what is missing. The Windows build has its own.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsDependencies.cmake)
  return()
endif()
# The web page's programs need nothing but the compiler's own libraries.
if(EMSCRIPTEN)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(PULSE_SIMPLE REQUIRED libpulse-simple)
pkg_check_modules(ALSA REQUIRED alsa)
pkg_check_modules(TINFO REQUIRED tinfo)
find_package(Threads REQUIRED)
if(SUITE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
  pkg_check_modules(FFTW REQUIRED IMPORTED_TARGET fftw3)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
endif()
if(SUITE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
