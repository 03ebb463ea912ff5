#pragma once
// The data files' file system on POSIX: descriptors opened without blocking on a FIFO's name
// and without becoming the controlling terminal, locked with a record lock of the open file
// over the whole file (F_OFD_SETLK), read with pread, and appended with O_APPEND.

#include <memory>
#include <string>

#include "console/data/FileSystem.h"

namespace console::posix {

class PosixFileSystem : public FileSystem {
 public:
  [[nodiscard]] NameLimits nameLimits() const override;
  std::unique_ptr<OpenFile> openForReading(const std::string& name) override;
  std::unique_ptr<OpenFile> openForAppend(const std::string& name) override;
};

}  // namespace console::posix
