#pragma once
// The error number a data-file action ends with, for tests of the file systems.

#include <functional>
#include <optional>

#include "console/base/ErrorCode.h"
#include "console/data/FileError.h"

namespace console::testing {

inline constexpr std::optional<ErrorCode> kNoError;

// The error of `action`, none when it raises none.
inline std::optional<ErrorCode> errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.code;
  }
  return kNoError;
}

}  // namespace console::testing
