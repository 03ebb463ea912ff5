#include "RandFillProgram.h"

#include <array>
#include <string_view>

#include "CombinationDraw.h"
#include "console/data/DataFile.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"
#include "console/dialogue/HelpScreen.h"

namespace randfill {
namespace {

using console::PrintEnd;

constexpr const char* kDataFileName = "DATA";

// Rows 2 to 16; the one of row 8 is 80 characters and fills its row.
constexpr std::array<std::string_view, 15> kHelpLines = {
    " THIS PROGRAM GENERATES RANDOM COMBINATIONS WHICH ARE SAVED TO",
    " A DISK FILE NAMED data. THE COMBINATIONS ARE ADDED AT THE BOTTOM",
    " OF ANY EXISTING data FILE AND does not erase THE PAST DRAWINGS YOU",
    " ALREADY HAD TYPED. IF data WAS NOT ALREADY CREATED, THE PROGRAM WILL",
    " CREATE THE FILE. THE PROGRAM IS USEFUL FOR LOTTO GAMES WITH A SHORT",
    " HISTORY -- FEWER THAN 100 DRAWINGS. YOU CAN GENERATE AS MANY RANDOM",
    " COMBINATIONS AS YOU WANT, BUT IT IS BEST TO GENERATE A ROUND FIGURE:200 OR 300.",
    " IN SUCH A CASE, YOU KNOW EXACTLY HOW MANY 'REAL' DRAWINGS YOUR LOTTO",
    " GAME HAS -- DEDUCT 200 FROM TOTAL NUMBER OF LINES IN data FILE.",
    " THOSE 200 OR 300 COMBIANTIONS added TO YOUR data FILE WILL BE USED",
    " BY OUR LOTTO PROGRAMS TO ELIMINATE GROUPS OF 5 OR 6 NUMBERS .",
    " IT IS UNLIKELY THAT ANY OF THE 200-300 COMBS WILL HAVE 5 OR 6 WINNING",
    " NUMBERS WITHIN THE NEXT 2 YEARS...",
    " SO, PAY ATTENTION TO THE PROMPTS ASKING FOR VARIOUS NUMBERS OF PAST",
    " DRAWINGS TO SET THE ELIMINATING CONDITIONS...",
};
static_assert(kHelpLines[6].size() == 80);

constexpr console::ScreenPosition kWritingAt{12, 20};
constexpr console::ScreenPosition kCountAt{12, 56};
constexpr console::ScreenPosition kWrittenAt{5, 10};

}  // namespace

void RandFillProgram::run() {
  console_.clearScreen();
  try {
    console_.setHotKey();
    console_.clearScreen();
    showHelpScreen();
  } catch (const console::HotKeyPressed&) {
    askRunAgain();
  }
  for (;;) {
    try {
      console_.setHotKey();
      const Answers answers = askQuestions();
      generate(answers.gameSize, answers.total);
      console_.endProgram();
    } catch (const console::HotKeyPressed&) {
      // The generation's DataFile has been closed by the unwinding, so a Yes can open "DATA"
      // again with every line written so far in it.
      askRunAgain();
    }
  }
}

void RandFillProgram::showHelpScreen() {
  console_.printText("", PrintEnd::NewLine);  // row 1 stays empty
  console::printHelp(console_, kHelpLines);
}

RandFillProgram::Answers RandFillProgram::askQuestions() {
  Answers answers;
  answers.gameSize = askGameSize();
  answers.total = askTotal();
  return answers;
}

std::int16_t RandFillProgram::askGameSize() {
  for (;;) {
    console_.printText("", PrintEnd::NewLine);
    console_.printText("  HOW MANY NUMBERS HAS YOUR LOTTO GAME : ", PrintEnd::NewLine);
    console_.printText(" (39, OR 40, OR 44, OR 45, OR 48, OR 49, OR 52, OR 54 ETC", PrintEnd::Stay);
    const std::int16_t gameSize = console_.readInteger();
    if (gameSize >= kMinimumGameSize) {
      return gameSize;
    }
    // A smaller game can leave no free number for the drawing, which would then never end.
    console_.printText("  THE GAME MUST HAVE AT LEAST 16 NUMBERS", PrintEnd::NewLine);
  }
}

std::int16_t RandFillProgram::askTotal() {
  console_.printText("", PrintEnd::NewLine);
  console_.printText("  HOW MANY COMBINATIONS TO GENERATE : ", PrintEnd::NewLine);
  console_.printText(" (RECOMMENDED: 200 OR 300): ", PrintEnd::Stay);
  return console_.readInteger();
}

void RandFillProgram::generate(std::int16_t gameSize, std::int16_t total) {
  console_.clearScreen();
  const std::unique_ptr<RandomSource> source = makeSource_();
  std::int16_t count = 0;
  console_.clearScreen();
  // Lives in this scope: an F10 unwinding out of the generation closes it.
  console::DataFile file(console_.files());
  file.openForAppend(kDataFileName);
  console_.locate(kWritingAt);
  console_.printText("WRITING THE COMBINATIONS TO DISK...", PrintEnd::NewLine);
  console_.printText("                      PLEASE, DO NOT INTERRUPT!...", PrintEnd::NewLine);
  const auto poll = [this] { console_.pollHotKey(); };
  // The count is tested after each combination, so a total of 0 or less still writes one.
  do {
    const Combination numbers = drawCombination(*source, gameSize, poll);
    ++count;
    // F10 waits for the line counted to be written, so the count left on the screen is the
    // number of lines in the file.
    const auto countedLine = console_.deferHotKey();
    console_.locate(kCountAt);
    console_.printText("(", PrintEnd::Stay);
    console_.printNumber(count, PrintEnd::Stay);
    console_.printText(")", PrintEnd::NewLine);
    file.writeNumbers(numbers);
  } while (count < total);
  const bool stillNamed = file.stillNamed();
  file.close();
  console_.clearScreen();
  console_.locate(kWrittenAt);
  // The count actually written: for a total of 0 or less that is the one combination.
  console_.printNumber(count, PrintEnd::Stay);
  if (!stillNamed) reportReplacedFile();
  console_.printText("COMBINATIONS WERE WRITTEN TO 'Data' FILE.", PrintEnd::NewLine);
}

// The lines are in a file that "DATA" no longer names, so no program will read them: an error
// ending, with the count already on the screen.
void RandFillProgram::reportReplacedFile() {
  console_.printText("COMBINATIONS WENT TO THE OLD 'Data' FILE,", PrintEnd::NewLine);
  console_.locate(kWrittenAt.row + 1, kWrittenAt.column);
  console_.printText("WHICH WAS REPLACED OR REMOVED WHILE THEY WERE WRITTEN.", PrintEnd::NewLine);
  console_.fatalError(console::ErrorCode::PathFileAccessError);
}

void RandFillProgram::askRunAgain() {
  const auto answer = console::askYesNo(
      console_,
      [this] {
        console_.printText("", PrintEnd::NewLine);
        console_.printText("", PrintEnd::NewLine);
        console_.printText("       RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?",
                           PrintEnd::NewLine);
      },
      [this] { console_.beep(); });
  if (answer == console::YesNoAnswer::No) {
    console_.endProgram();
  }
}

}  // namespace randfill
