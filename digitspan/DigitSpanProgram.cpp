#include "DigitSpanProgram.h"

#include <array>
#include <string>
#include <string_view>

#include "DigitSpanAnalysis.h"
#include "DigitSpanReport.h"
#include "console/Console.h"
#include "console/DataFile.h"
#include "console/Dialogs.h"
#include "console/Tune.h"

namespace digitspan {
namespace {

using console::PrintEnd;

constexpr int kHelpColumn = 10;
constexpr int kHelpFirstRow = 5;
constexpr std::array<std::string_view, 8> kHelp{
    "The program DIGITSPAN determines the ranges of past drawings ",
    "for each eliminating condition set by the programs TARMEL and",
    "VOSKAN. It is useful to run this program for a month with digit",
    "numbers already drawn in your lottery games. Start with day 1;",
    "Type the number at the respective prompt ONE digit at a time and",
    "press <ENTER>. Let DIGITSPAN run and write down the report.",
    "Exit the program and add the number of Day 2 in your data file.",
    "Run DIGITSPAN again and write down the new report etc.",
};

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

// One reading of the file from its start. Every pass opens the file anew, with the recovery
// screen for a bad name, even one that has nothing to read; it is closed before any question.
template <typename Read>
void readPass(console::Console& console, std::string& fileName, Read read) {
  console::DataFile file;
  console::openWithRecovery(console, file, fileName);
  read(file);
  file.close();
}

}  // namespace

void DigitSpanProgram::run() {
  console_.clearScreen();
  tune_.playOpeningTune();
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
  for (std::size_t line = 0; line < kHelp.size(); ++line) {
    console_.locate(kHelpFirstRow + static_cast<int>(line), kHelpColumn);
    console_.printText(kHelp[line], PrintEnd::NewLine);
  }
}

void DigitSpanProgram::askGameKind() {
  for (;;) {
    console::drawQuestionBox(console_, 14, 54, "Which digit game to run now: 3 or 4 ",
                             console::kMarked);
    console_.locate(15, 51);
    gameKind_ = console_.readInteger();
    if (gameKind_ == 3 || gameKind_ == 4) {
      digitCount_ = gameKind_;
      return;
    }
    tune_.play(console::tuneFirstPhrase);
  }
}

void DigitSpanProgram::askFileAndCount() {
  fileName_ = console::askDataFileName(console_);
  drawingCount_ = console::askDrawingCount(console_, " How many past drawings to check: ", 47);
}

void DigitSpanProgram::loadTables() {
  // A negative count cannot size the table: error 9, before the file is opened.
  tables_.drawings = console::DrawingTable(drawingCount_, digitCount_);
  readPass(console_, fileName_,
           [&](console::DataFile& file) { readDrawings(file, tables_.drawings); });
  tripleCount_ = groupCountFor(drawingCount_, TripleTable::kMembers);
  pairCount_ = groupCountFor(drawingCount_, PairTable::kMembers);
  tables_.triples = TripleTable(tripleCount_, digitCount_);
  tables_.pairs = PairTable(pairCount_, digitCount_);
  readPass(console_, fileName_,
           [&](console::DataFile& file) { readGroups(file, tables_.triples); });
  readPass(console_, fileName_, [&](console::DataFile& file) { readGroups(file, tables_.pairs); });
}

void DigitSpanProgram::askCombination() {
  console_.clearScreen();
  console::drawScreenFrame(console_);
  combination_ = DigitCombination(digitCount_);
  const int firstRow = digitCount_ == 3 ? kThreeDigitFirstRow : kFourDigitFirstRow;
  console_.setColor(console::kMarked);
  for (int p = 1; p <= digitCount_; ++p) {
    console_.locate(firstRow + 2 * (p - 1), kPromptColumn);
    console_.printText(kDigitPrompts[static_cast<std::size_t>(p - 1)], PrintEnd::Stay);
    combination_.at(p) = console_.readInteger();
  }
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
  const auto answer = console::askYesNo(
      console_,
      [&] {
        console_.locate(21, 10);
        console_.setColor(console::kMarked);
        console_.printText(question, PrintEnd::NewLine);
        console_.setColor(console::kNormal);
      },
      [this] { tune_.play(console::tuneSecondPhrase); });
  return answer == console::YesNoAnswer::Yes;
}

void DigitSpanProgram::askAnotherFile() {
  const auto answer = console::askYesNo(
      console_,
      [this] {
        console_.locate(22, 10);
        console_.setColor(console::kMarked);
        console_.printText(" Check another DATA* file (Yes/No) ?               ",
                           PrintEnd::NewLine);
        console_.setColor(console::kNormal);
      },
      [this] { tune_.play(console::tuneSecondPhrase); });
  if (answer == console::YesNoAnswer::No) {
    console_.endProgram();
  }
  releaseTables();
  console_.clearScreen();
}

void DigitSpanProgram::releaseTables() { tables_ = DigitTables{}; }

}  // namespace digitspan
