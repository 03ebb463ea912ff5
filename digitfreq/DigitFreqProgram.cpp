#include "DigitFreqProgram.h"

#include <string>

#include "DigitFreqAnalysis.h"
#include "console/DataFile.h"
#include "console/Dialogs.h"
#include "console/ReportColumns.h"

namespace digitfreq {
namespace {

using console::PrintEnd;

// The head shows the file name with a to z in capitals, every other byte as typed.
std::string upperCased(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace

DigitFreqProgram::DigitFreqProgram(console::Console& console, console::TunePlayer& tune)
    : console_(console), tune_(tune) {}

// The game stays until a Yes to the check-another question asks for it again.
void DigitFreqProgram::run() {
  start();
  showHelpScreen();
  for (;;) {
    game_ = askGame();
    do {
      askSettings();
      const console::DrawingTable drawings = loadDrawings();
      printReportHead();
      printReport(drawings);
    } while (askRunAgain());
    if (!askCheckAnother()) {
      console_.endProgram();
    }
  }
}

void DigitFreqProgram::start() {
  console_.clearScreen();
  tune_.playOpeningTune();
}

void DigitFreqProgram::showHelpScreen() {
  console::drawScreenFrame(console_);
  console_.locate(3, 5);
  console_.printText("This program counts how many times each 3-digit or 4-digit ",
                     PrintEnd::NewLine);
  console_.locate(4, 5);
  console_.printText("came out in the specified range of past drawings.", PrintEnd::NewLine);
  console_.locate(5, 5);
  console_.printText("Also, the program counts how many times each digit (number) was MOST",
                     PrintEnd::NewLine);
  console_.locate(6, 5);
  console_.printText("DRAWN with another digit (number) in the same range of past drawings.",
                     PrintEnd::NewLine);
  console_.locate(8, 5);
  console::printMarked(console_, "Press <CTRL><PRINT SCRN> to print the report. ",
                       PrintEnd::NewLine);
}

// Only 3 and 4 are games; any other answer sounds the first phrase and redraws the box over
// the old one.
std::int16_t DigitFreqProgram::askGame() {
  for (;;) {
    console::drawQuestionBox(console_, 14, 54, "Which digit game to run now: 3 or 4 ",
                             console::kMarked);
    console_.locate(15, 51);
    const std::int16_t game = console_.readInteger();
    if (game == 3 || game == 4) {
      return game;
    }
    tune_.play(console::tuneFirstPhrase);
  }
}

// Each box is drawn just before its question, over whatever the screen shows.
void DigitFreqProgram::askSettings() {
  fileName_ = console::askDataFileName(console_);
  drawingCount_ = console::askDrawingCount(console_, " How many past drawings to analyze: ", 52);
}

console::DrawingTable DigitFreqProgram::loadDrawings() {
  console::DrawingTable drawings(drawingCount_, game_);
  console::DataFile file;
  console::openWithRecovery(console_, file, fileName_);
  // Exactly N drawings of the chosen game: a file with fewer numbers ends the program with
  // "Input past end of file".
  for (int d = 1; d <= drawingCount_; ++d) {
    for (int p = 1; p <= game_; ++p) {
      drawings.at(d, p) = file.readInteger();
    }
  }
  file.close();
  console_.clearScreen();
  return drawings;
}

void DigitFreqProgram::printReportHead() {
  const std::string game = std::to_string(game_);
  console_.printText("                   " + game + "-DIGIT ANALYSIS", PrintEnd::NewLine);
  console_.printText("                   Data file analyzed: ", PrintEnd::Stay);
  console_.printText(upperCased(fileName_), PrintEnd::NewLine);
  console_.printText("                   Total drawings analyzed : ", PrintEnd::Stay);
  console_.printNumber(drawingCount_, PrintEnd::NewLine);
  console_.printText("", PrintEnd::NewLine);
  const std::string gameHead = game + " -";
  console::printColumns(console_,
                        {{5, gameHead}, {14, "Total"}, {23, "Most drawn"}, {35, "Hits most"}});
  console::printColumns(console_,
                        {{5, "Digit"}, {14, "Hits"}, {23, "with # :"}, {35, "drawn with:"}});
  console_.printText("", PrintEnd::NewLine);
}

void DigitFreqProgram::printReport(const console::DrawingTable& drawings) {
  for (const DigitLine& line : digitReport(drawings)) {
    console::printColumns(console_, {{6, line.digit},
                                     {15, line.hits},
                                     {27, line.mostDrawnWith.partner},
                                     {38, line.mostDrawnWith.count}});
  }
  console_.printText("", PrintEnd::NewLine);
  console_.printText("                ************", PrintEnd::NewLine);
}

// Yes clears the screen for a new run of the same game.
bool DigitFreqProgram::askRunAgain() {
  const std::string question =
      " Run it again for the " + std::to_string(game_) + "-digit game (Yes/No) ? ";
  const auto answer = console::askYesNo(
      console_,
      [&] {
        console_.locate(21, 10);
        console::printMarked(console_, question, PrintEnd::NewLine);
      },
      [this] { tune_.play(console::tuneSecondPhrase); });
  if (answer == console::YesNoAnswer::No) {
    return false;
  }
  console_.clearScreen();
  return true;
}

// Yes clears the screen for the game question; No ends the program at once.
bool DigitFreqProgram::askCheckAnother() {
  const auto answer = console::askYesNo(
      console_,
      [this] {
        console_.locate(22, 10);
        console::printMarked(console_, " Check another DATA* file (Yes/No) ?               ",
                             PrintEnd::NewLine);
      },
      [this] { tune_.play(console::tuneSecondPhrase); });
  if (answer == console::YesNoAnswer::No) {
    return false;
  }
  console_.clearScreen();
  return true;
}

}  // namespace digitfreq
