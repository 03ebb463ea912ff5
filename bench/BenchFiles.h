#pragma once
// The real file system for the benchmarks, whose data files are real files.

#include "console/posix/PosixFileSystem.h"

namespace bench {

inline console::FileSystem& files() {
  static console::posix::PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace bench
