/*
 * Runs one session: the intro screen yields a file name and a count, the count sizes the tables,
 * two readings of the file fill them, and rounds of entry, report and question follow until the
 * answer is No. The order in run() matters, because later steps use members that earlier ones set.
 * F10 reaches this code as a HotKeyPressed exception thrown out of the work under way, and each
 * round catches it in two places, so it leads to the question and not out of the program.
 */
#include "GroupSkipProgram.h"

#include <array>
#include <string_view>

#include "GroupSkipAnalysis.h"
#include "GroupSkipReport.h"
#include "console/data/DataFile.h"
#include "console/data/TableLoading.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"
#include "console/dialogue/FileRecovery.h"
#include "console/dialogue/HelpScreen.h"
#include "console/dialogue/TunePlayer.h"

namespace groupskip {
namespace {

using console::PrintEnd;

constexpr std::array<console::HelpLine, 5> kHelp{{
    {{4, 5}, " This program checks for groups of 1, 2, 3 and 4"},
    {{5, 5}, " numbers in a file of past drawings for the KORVEN game."},
    {{6, 5}, " Normally, the program opens and searches ZELVAR-type data files;"},
    {{7, 5}, " for ex.: DATA or DATA6. But any ASCII-based data file can be analyzed."},
    {{9, 5}, " The program establishes the winning streak for the KORVEN programs."},
}};
// The prompt's text begins at column 15, which puts its colon at column 47; the answer's question
// mark goes there and replaces it, so the screen reads "check? 25".
constexpr int kCountAnswerColumn = 47;

constexpr std::array<std::string_view, kEntryCount> kEntryPrompts{
    "Enter the 1st number to check : ", "Enter the 2nd number to check : ",
    "Enter the 3rd number to check : ", "Enter the 4th number to check : ",
    "Enter the 5th number to check : ", "Enter the 6th number to check : ",
};
// Entry e stands at row 5 + 2e.
constexpr console::ScreenPosition kFirstEntryAt{7, 10};
constexpr int kEntryRowStep = 2;
// Entry 6 stands on row 7 + 2 x 5 = 17, so the question stays clear of the entries when F10 brings
// it up over them.
constexpr console::ScreenPosition kQuestionAt{21, 10};

}  // namespace

void GroupSkipProgram::run() {
  console::startProgram(console_, tune_);
  showIntroScreen();
  createTables();
  loadDrawings();
  loadBlocks();
  for (;;) {
    checkOneDrawing();
    askAnotherDrawing();
  }
}

void GroupSkipProgram::showIntroScreen() {
  console::drawScreenFrame(console_);
  console::printHelp(console_, kHelp);
  console_.setColor(console::kNormal);
  fileName_ = console::askDataFileName(console_);
  drawingCount_ =
      console::askDrawingCount(console_, " How many past drawings to check: ", kCountAnswerColumn);
}

void GroupSkipProgram::createTables() {
  // A negative count cannot size the tables: the drawing table refuses it with error 9.
  drawings_ = console::DrawingTable(drawingCount_, kNumbersPerDrawing);
  blockCount_ = console::groupCountFor(drawingCount_, kDrawingsPerBlock);
  blocks_ = console::GroupedTable(blockCount_, kDrawingsPerBlock, kNumbersPerDrawing);
}

void GroupSkipProgram::loadDrawings() {
  // The name handed back may be one typed after a failed open; keeping it lets the second reading
  // start from the corrected name.
  fileName_ = console::readFromStart(console_, fileName_, [this](console::DataFile& file) {
    console::readDrawings(file, drawings_);
  });
}

void GroupSkipProgram::loadBlocks() {
  fileName_ = console::readFromStart(
      console_, fileName_, [this](console::DataFile& file) { console::readGroups(file, blocks_); });
}

void GroupSkipProgram::askCheckNumbers() {
  console_.clearScreen();
  console_.setHotKey();
  console::drawScreenFrame(console_);
  console_.setColor(console::kMarked);
  for (int e = 1; e <= kEntryCount; ++e) {
    const auto index = static_cast<std::size_t>(e - 1);
    console_.locate(kFirstEntryAt.row + kEntryRowStep * (e - 1), kFirstEntryAt.column);
    console_.printText(kEntryPrompts[index], PrintEnd::Stay);
    // Each answer is stored at once, so F10 can leave new and old numbers mixed here. No report
    // uses the mix, because one is printed only after all six are read in the same round.
    checkNumbers_[index] = console_.readInteger();
  }
  console_.setColor(console::kNormal);
}

// One round up to the question; F10 abandons whatever part of it is under way.
void GroupSkipProgram::checkOneDrawing() {
  try {
    askCheckNumbers();
    console_.clearScreen();
    console::drawScreenFrame(console_);
    printGroupSkipReport(console_, drawings_, drawingCount_, blocks_, blockCount_, checkNumbers_);
  } catch (const console::HotKeyPressed&) {
    // The question follows over whatever is on the screen.
  }
}

void GroupSkipProgram::askAnotherDrawing() {
  for (;;) {
    try {
      const auto answer =
          console::askYesNo(console_, kQuestionAt, " * CHECK ANOTHER DRAWING (Yes/No) ? * ", tune_);
      if (answer == console::YesNoAnswer::No) {
        console_.printText("", PrintEnd::NewLine);
        console_.endProgram();
      }
      return;
    } catch (const console::HotKeyPressed&) {
      // F10 at the question itself: it is asked again.
    }
  }
}

}  // namespace groupskip
