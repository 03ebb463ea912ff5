#pragma once
// The data file opened by the name the user typed: the recovery screen for a bad name, and a
// reading pass from the file's start that closes the file again before the next question.

#include <functional>
#include <string>

#include "console/base/ErrorCode.h"

namespace console {

class Console;
class DataFile;

// The recovery screen for the opening errors 64, 53 and 76: takes a new name into `fileName`.
// Any other code ends the program through the fatal ending.
void recoverFileError(Console& console, ErrorCode code, std::string& fileName);

// Opens `fileName` for reading, showing the recovery screen and retrying while the open fails
// with 64, 53 or 76. The reads that follow look at the keyboard at every buffer refill.
void openWithRecovery(Console& console, DataFile& file, std::string& fileName);

// One reading of the file from its start. Every pass opens the file anew, with the recovery
// screen for a bad name (which may take a new one into `fileName`), even a pass that has
// nothing to read; the file is closed before the program asks anything else.
void readFromStart(Console& console, std::string& fileName,
                   const std::function<void(DataFile&)>& read);

}  // namespace console
