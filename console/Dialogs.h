#pragma once
// The dialogue pieces every program shares: frames, the Yes/No question, the recovery screen
// for a bad data-file name, and the message texts of the numbered errors.

#include <functional>
#include <string>
#include <string_view>

namespace console {

class Console;
class DataFile;

// A double-line box; its inside is not cleared.
void drawFrame(Console& console, int top, int left, int bottom, int right);
// The full-screen frame, rows 1 to 23, columns 1 to 80.
void drawScreenFrame(Console& console);

enum class YesNoAnswer { Yes, No };

// Prints the question, discards type-ahead, reads one key: y/Y or n/N; any other key gives
// the wrong-key signal and the question again.
YesNoAnswer askYesNo(Console& console, const std::function<void()>& printQuestion,
                     const std::function<void()>& wrongKeySignal);

// The recovery screen for the opening errors 64, 53 and 76: takes a new name into `fileName`.
// Any other code ends the program through the fatal ending.
void recoverFileError(Console& console, int code, std::string& fileName);

// Opens `fileName` for reading, showing the recovery screen and retrying while the open fails
// with 64, 53 or 76.
void openWithRecovery(Console& console, DataFile& file, std::string& fileName);

// The message of an error number; "Unprintable error" for a number without one.
std::string_view errorText(int code);

}  // namespace console
