#pragma once

#include <utility>

#include "console/base/ProgramError.h"
#include "console/data/FileSystem.h"

namespace console {

// An error of a data-file operation; `code` is its number (errorText gives the message).
struct FileError : ProgramError {};

// `ask` run on the file system, a refusal raised as the FileError of `where`.
template <typename Ask>
decltype(auto) askFileSystem(FailPlace where, Ask&& ask) {
  try {
    return std::forward<Ask>(ask)();
  } catch (const FileRefusal& refusal) {
    throw FileError{{refusal.code, where}};
  }
}

}  // namespace console
