#pragma once

#include "console/base/ProgramError.h"

namespace console {

// An error of a data-file operation; `code` is its number (errorText gives the message).
struct FileError : ProgramError {};

}  // namespace console
