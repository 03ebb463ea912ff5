#include "tests/support/RealFileSystem.h"

#ifdef _WIN32
#include "console/windows/WindowsFileSystem.h"
#else
#include "console/posix/PosixFileSystem.h"
#endif

namespace console::testing {

FileSystem& realFileSystem() {
#ifdef _WIN32
  static windows::WindowsFileSystem files;
#else
  static posix::PosixFileSystem files;
#endif
  return files;
}

}  // namespace console::testing
