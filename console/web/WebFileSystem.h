#pragma once
// The data files in a web page: one flat folder kept in the browser's IndexedDB, shared by the
// page's tabs. There is no copy in memory that could go stale: a file is read from storage when
// opened, and every append reads the stored file afresh, adds the line and stores it, returning
// only once the transaction is complete, so a line reported written survives the tab's closing.
// The locks are the browser's (Web Locks), held across tabs while the file is open: shared for
// readers, the appender's alone, taken without waiting (70 when another tab holds one).
//
// Names are plain file names ("./" before one is the same); a name with a folder in it is
// refused with 76, as the folder does not exist.

#include "console/data/FileSystem.h"

namespace console::web {

class WebFileSystem : public FileSystem {
 public:
  [[nodiscard]] NameLimits nameLimits() const override { return {.part = 255, .path = 255}; }
  std::unique_ptr<OpenFile> openForReading(const std::string& name) override;
  std::unique_ptr<OpenFile> openForAppend(const std::string& name) override;
};

}  // namespace console::web
