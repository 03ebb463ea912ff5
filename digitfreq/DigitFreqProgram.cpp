#include "DigitFreqProgram.h"

#include <array>
#include <string>

#include "DigitFreqAnalysis.h"
#include "console/data/DataFile.h"
#include "console/data/TableLoading.h"
#include "console/dialogue/Dialogs.h"
#include "console/dialogue/FileRecovery.h"
#include "console/dialogue/HelpScreen.h"
#include "console/dialogue/ReportColumns.h"

namespace digitfreq {
namespace {

using console::PrintEnd;

constexpr std::array<console::HelpLine, 5> kHelp{{
    {{3, 5}, "This program counts how many times each 3-digit or 4-digit "},
    {{4, 5}, "came out in the specified range of past drawings."},
    {{5, 5}, "Also, the program counts how many times each digit (number) was MOST"},
    {{6, 5}, "DRAWN with another digit (number) in the same range of past drawings."},
    {{8, 5}, "Press <CTRL><PRINT SCRN> to print the report. ", true},
}};

constexpr int kCountAnswerColumn = 52;
constexpr console::ScreenPosition kRunAgainAt{21, 10};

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
  console::startProgram(console_, tune_);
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

void DigitFreqProgram::showHelpScreen() {
  console::drawScreenFrame(console_);
  console::printHelp(console_, kHelp);
}

// Only 3 and 4 are games; any other answer sounds the first phrase and redraws the box over
// the old one.
std::int16_t DigitFreqProgram::askGame() { return console::askDigitGame(console_, tune_); }

// Each box is drawn just before its question, over whatever the screen shows.
void DigitFreqProgram::askSettings() {
  fileName_ = console::askDataFileName(console_);
  drawingCount_ = console::askDrawingCount(
      console_, " How many past drawings to analyze: ", kCountAnswerColumn);
}

console::DrawingTable DigitFreqProgram::loadDrawings() {
  console::DrawingTable drawings(drawingCount_, game_);
  // Exactly N drawings of the chosen game: a file with fewer numbers ends the program with
  // "Input past end of file".
  fileName_ = console::readFromStart(
      console_, fileName_, [&](console::DataFile& file) { console::readDrawings(file, drawings); });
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
  const auto answer = console::askYesNo(console_, kRunAgainAt, question, tune_);
  if (answer == console::YesNoAnswer::No) {
    return false;
  }
  console_.clearScreen();
  return true;
}

// Yes clears the screen for the game question; No ends the program at once.
bool DigitFreqProgram::askCheckAnother() {
  const auto answer = console::askCheckAnotherFile(console_, tune_);
  if (answer == console::YesNoAnswer::No) {
    return false;
  }
  console_.clearScreen();
  return true;
}

}  // namespace digitfreq
