#pragma once
// The name rules a data-file name must pass before the file system is asked for it.

#include <optional>
#include <string>

#include "console/base/ErrorCode.h"

namespace console {

// The error a name is refused with (52 empty, 64 not acceptable), or none when it may be tried.
std::optional<ErrorCode> checkFileName(const std::string& name);

}  // namespace console
