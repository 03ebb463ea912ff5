#pragma once
// The data file opened by the name the user typed: the recovery screen for a bad name, and a
// reading pass from the file's start that closes the file again before the next question.
// Each returns the name the file was finally opened by, which the caller keeps from then on.

#include <functional>
#include <string>

#include "console/base/ErrorCode.h"

namespace console {

class Console;
class DataFile;

// The recovery screen for the opening errors 64, 53 and 76: returns the new name typed.
// Any other code ends the program through the fatal ending.
[[nodiscard]] std::string recoverFileError(Console& console, ErrorCode code);

// Opens `fileName` for reading, showing the recovery screen and retrying while the open fails
// with 64, 53 or 76; returns the name it opened. The reads that follow look at the keyboard
// at every buffer refill.
[[nodiscard]] std::string openWithRecovery(Console& console, DataFile& file, std::string fileName);

// One reading of the file from its start; returns the name it was opened by. Every pass opens
// the file anew, with the recovery screen for a bad name, even a pass that has nothing to
// read; the file is closed before the program asks anything else.
[[nodiscard]] std::string readFromStart(Console& console, std::string fileName,
                                        const std::function<void(DataFile&)>& read);

}  // namespace console
