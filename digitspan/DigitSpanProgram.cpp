/*
 * Runs the dialogue as two nested loops: the outer one takes a game, a file and a count and loads
 * the tables, the inner one takes a combination and shows its report for as long as the answer is
 * Yes. The steps hand their results on through the members, so their order matters: digitCount_
 * sizes the tables and the combination and chooses the prompts' rows and the report, and
 * drawingCount_ sizes the three tables. One load serves every combination of a round, and the
 * tables are emptied before the next game is asked for.
 */
#include "DigitSpanProgram.h"

#include <array>
#include <string>
#include <string_view>

#include "DigitSpanAnalysis.h"
#include "DigitSpanReport.h"
#include "console/data/DataFile.h"
#include "console/data/TableLoading.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"
#include "console/dialogue/FileRecovery.h"
#include "console/dialogue/HelpScreen.h"
#include "console/dialogue/TunePlayer.h"

namespace digitspan {
namespace {

using console::PrintEnd;

constexpr std::array<console::HelpLine, 8> kHelp{{
    {{5, 10}, "The program DIGITSPAN determines the ranges of past drawings "},
    {{6, 10}, "for each eliminating condition set by the programs TARMEL and"},
    {{7, 10}, "VOSKAN. It is useful to run this program for a month with digit"},
    {{8, 10}, "numbers already drawn in your lottery games. Start with day 1;"},
    {{9, 10}, "Type the number at the respective prompt ONE digit at a time and"},
    {{10, 10}, "press <ENTER>. Let DIGITSPAN run and write down the report."},
    {{11, 10}, "Exit the program and add the number of Day 2 in your data file."},
    {{12, 10}, "Run DIGITSPAN again and write down the new report etc."},
}};
constexpr int kCountAnswerColumn = 47;

constexpr std::array<std::string_view, kMaxDigits> kDigitPrompts{
    "Enter the 1st digit to check : ",
    "Enter the 2nd digit to check : ",
    "Enter the 3rd digit to check : ",
    "Enter the 4th digit to check : ",
};
constexpr int kPromptColumn = 10;
// The entry screen centres the prompts: the three-digit game starts lower.
constexpr int kThreeDigitFirstRow = 11;
constexpr int kFourDigitFirstRow = 9;
constexpr int kPromptRowStep = 2;
constexpr console::ScreenPosition kAnotherCombinationAt{21, 10};

}  // namespace

void DigitSpanProgram::run() {
  console::startProgram(console_, tune_);
  showHelpScreen();
  for (;;) {
    askGameKind();
    askFileAndCount();
    loadTables();
    do {
      askCombination();
      showReport();
    } while (askAnotherCombination());
    askAnotherFile();
  }
}

void DigitSpanProgram::showHelpScreen() {
  console::drawScreenFrame(console_);
  console::printHelp(console_, kHelp);
}

void DigitSpanProgram::askGameKind() { digitCount_ = console::askDigitGame(console_, tune_); }

void DigitSpanProgram::askFileAndCount() {
  fileName_ = console::askDataFileName(console_);
  drawingCount_ =
      console::askDrawingCount(console_, " How many past drawings to check: ", kCountAnswerColumn);
}

void DigitSpanProgram::loadTables() {
  // A negative count cannot size the table: error 9, before the file is opened.
  tables_.drawings = console::DrawingTable(drawingCount_, digitCount_);
  // The name comes back because the user may have typed another one after a failed opening.
  // Storing it lets the two later passes open the corrected file instead of failing on the old
  // name again.
  fileName_ = console::readFromStart(console_, fileName_, [this](console::DataFile& file) {
    console::readDrawings(file, tables_.drawings);
  });
  // Only complete groups count: 7 drawings give 2 groups of three and 3 groups of two, and the
  // seventh drawing is in neither table.
  tripleCount_ = console::groupCountFor(drawingCount_, kTripleMembers);
  pairCount_ = console::groupCountFor(drawingCount_, kPairMembers);
  tables_.triples = console::GroupedTable(tripleCount_, kTripleMembers, digitCount_);
  tables_.pairs = console::GroupedTable(pairCount_, kPairMembers, digitCount_);
  fileName_ = console::readFromStart(console_, fileName_, [this](console::DataFile& file) {
    console::readGroups(file, tables_.triples);
  });
  fileName_ = console::readFromStart(console_, fileName_, [this](console::DataFile& file) {
    console::readGroups(file, tables_.pairs);
  });
}

void DigitSpanProgram::askCombination() {
  console_.clearScreen();
  console::drawScreenFrame(console_);
  // A new combination each round, sized for the current game; its positions start at 1, while the
  // prompt array starts at 0, hence p - 1 below.
  combination_ = DigitCombination(digitCount_);
  const int firstRow = digitCount_ == 3 ? kThreeDigitFirstRow : kFourDigitFirstRow;
  console_.setColor(console::kMarked);
  for (int p = 1; p <= digitCount_; ++p) {
    // Every second row is used: 11, 13, 15 for three digits and 9, 11, 13, 15 for four.
    console_.locate(firstRow + kPromptRowStep * (p - 1), kPromptColumn);
    console_.printText(kDigitPrompts[static_cast<std::size_t>(p - 1)], PrintEnd::Stay);
    combination_.at(p) = console_.readInteger();
  }
  // The marked colour was set for the prompts and the typed digits; without this reset the frame
  // and the report that follow would be drawn in it too.
  console_.setColor(console::kNormal);
}

void DigitSpanProgram::showReport() {
  console_.clearScreen();
  console::drawScreenFrame(console_);
  if (digitCount_ == 3) {
    reportThreeDigitRanges();
  } else {
    reportFourDigitRanges();
  }
}

void DigitSpanProgram::reportThreeDigitRanges() {
  printThreeDigitReport(console_, threeDigitRanges(tables_, combination_));
}

void DigitSpanProgram::reportFourDigitRanges() {
  printFourDigitReport(console_, fourDigitRanges(tables_, combination_));
}

bool DigitSpanProgram::askAnotherCombination() {
  const std::string_view question = digitCount_ == 3
                                        ? " Search for another 3-digit combination (Yes/No) ? "
                                        : " Search for another 4-digit combination (Yes/No) ? ";
  const auto answer = console::askYesNo(console_, kAnotherCombinationAt, question, tune_);
  return answer == console::YesNoAnswer::Yes;
}

void DigitSpanProgram::askAnotherFile() {
  const auto answer = console::askCheckAnotherFile(console_, tune_);
  if (answer == console::YesNoAnswer::No) {
    // Does not return, so the lines below run only when another file is wanted.
    console_.endProgram();
  }
  // The next round may use the other digit count, so loadTables builds all three tables anew.
  releaseTables();
  console_.clearScreen();
}

void DigitSpanProgram::releaseTables() { tables_ = DigitTables{}; }

}  // namespace digitspan
