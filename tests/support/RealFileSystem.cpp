/*
 * One file system object, built on the first call, serves every caller.
 */
#include "tests/support/RealFileSystem.h"

#include "console/posix/PosixFileSystem.h"

namespace console::testing {

FileSystem& realFileSystem() {
  static posix::PosixFileSystem files;
  return files;
}

}  // namespace console::testing
