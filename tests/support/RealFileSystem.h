#pragma once
// The platform's own file system, for the tests that read and write real data files.

#include "console/data/FileSystem.h"

namespace console::testing {

FileSystem& realFileSystem();

}  // namespace console::testing
