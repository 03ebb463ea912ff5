#pragma once
// The data files' file system on Windows: names in UTF-8 opened with CreateFileW, binary I/O
// (no text mode to turn LF into CR LF or stop at byte 26), the lock taken with LockFileEx over
// the whole file, lines appended at the file's end under the exclusive lock. `\` separates a
// path's parts as `/` does; device names (NUL, CON, COM1, ...) and drive-relative names such as
// "C:DATA" are refused as bad file names; a path has at most 259 characters.

#include <memory>
#include <optional>
#include <string>

#include "console/base/ErrorCode.h"
#include "console/data/FileSystem.h"

namespace console::windows {

class WindowsFileSystem : public FileSystem {
 public:
  [[nodiscard]] NameLimits nameLimits() const override;
  std::unique_ptr<OpenFile> openForReading(const std::string& name) override;
  std::unique_ptr<OpenFile> openForAppend(const std::string& name) override;
};

// The refusal of a name that Windows would take for something other than a file in a folder:
// a device, or the current folder of another drive. None for any other name.
std::optional<ErrorCode> windowsNameRefusal(const std::string& name);

}  // namespace console::windows
