#pragma once
// The name rules a data-file name must pass before the file system is asked for it, and its
// spelling for the file system.

#include <optional>
#include <string>

#include "console/base/ErrorCode.h"
#include "console/data/FileSystem.h"

namespace console {

// The error a name is refused with (52 empty, 64 not acceptable, also longer than `limits`),
// or none when it may be tried.
std::optional<ErrorCode> checkFileName(const std::string& name, FileSystem::NameLimits limits);

// Names are typed as screen characters (CP437); the file system spells them in UTF-8.
std::string fileSystemName(const std::string& name);

}  // namespace console
