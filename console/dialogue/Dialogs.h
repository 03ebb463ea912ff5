#pragma once
// The dialogue pieces the programs share: the start-up, frames, the question boxes and the
// Yes/No question.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/base/ErrorCode.h"
#include "console/screen/Screen.h"

namespace console {

class Console;
class TunePlayer;

// The start of the analysis programs: the cleared screen, then the opening tune.
void startProgram(Console& console, TunePlayer& tune);

// A double-line box; its inside is not cleared.
void drawFrame(Console& console, int top, int left, int bottom, int right);
// The full-screen frame, rows 1 to 23, columns 1 to 80.
void drawScreenFrame(Console& console);

// Text in the marked colours, then back to normal.
void printMarked(Console& console, std::string_view text, PrintEnd end);

// A question box one text row high: a frame from column 14 to `right` on rows top to top + 2,
// its label from column 15.
void drawQuestionBox(Console& console, int top, int right, std::string_view label,
                     Colors labelColors = kNormal);
// The data-file question of the analysis programs: its box on rows 17 to 19, the name typed
// at row 18, column 46 in the marked colours.
std::string askDataFileName(Console& console);
// The drawing-count question below it: its box on rows 20 to 22, the count typed at row 21.
std::int16_t askDrawingCount(Console& console, std::string_view label, int answerColumn);

enum class YesNoAnswer { Yes, No };

// Prints the question, discards type-ahead, reads one key: y/Y or n/N; any other key gives
// the wrong-key signal and the question again.
YesNoAnswer askYesNo(Console& console, const std::function<void()>& printQuestion,
                     const std::function<void()>& wrongKeySignal);
// The analysis programs' way: a wrong key sounds the tune's second phrase on `tune`.
YesNoAnswer askYesNo(Console& console, const std::function<void()>& printQuestion,
                     TunePlayer& tune);
// The same with the question at `at` in the marked colours, ended with a new line.
YesNoAnswer askYesNo(Console& console, ScreenPosition at, std::string_view question,
                     TunePlayer& tune);

// The digit programs' game box (rows 14 to 16), asked until 3 or 4 is typed; any other answer
// sounds the tune's first phrase and draws the box again over the old one.
std::int16_t askDigitGame(Console& console, TunePlayer& tune);
// The digit programs' last question, at row 22: whether to check another data file.
YesNoAnswer askCheckAnotherFile(Console& console, TunePlayer& tune);

}  // namespace console
