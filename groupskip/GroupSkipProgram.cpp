#include "GroupSkipProgram.h"

#include <array>
#include <string>
#include <string_view>

#include "GroupSkipReport.h"
#include "console/Console.h"
#include "console/DataFile.h"
#include "console/Dialogs.h"
#include "console/Tune.h"

namespace groupskip {
namespace {

using console::PrintEnd;

struct HelpLine {
  int row;
  std::string_view text;
};
constexpr std::array<HelpLine, 5> kHelp{{
    {4, " This program checks for groups of 1, 2, 3 and 4"},
    {5, " numbers in a file of past drawings for the KORVEN game."},
    {6, " Normally, the program opens and searches ZELVAR-type data files;"},
    {7, " for ex.: DATA or DATA6. But any ASCII-based data file can be analyzed."},
    {9, " The program establishes the winning streak for the KORVEN programs."},
}};
constexpr int kHelpColumn = 5;

constexpr std::array<std::string_view, kEntryCount> kEntryPrompts{
    "Enter the 1st number to check : ", "Enter the 2nd number to check : ",
    "Enter the 3rd number to check : ", "Enter the 4th number to check : ",
    "Enter the 5th number to check : ", "Enter the 6th number to check : ",
};
constexpr int kEntryColumn = 10;

}  // namespace

void GroupSkipProgram::run() {
  console_.clearScreen();
  tune_.playOpeningTune();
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
  for (const HelpLine& line : kHelp) {
    console_.locate(line.row, kHelpColumn);
    console_.printText(line.text, PrintEnd::NewLine);
  }
  console_.setColor(console::kNormal);
  fileName_ = console::askDataFileName(console_);
  drawingCount_ = console::askDrawingCount(console_, " How many past drawings to check: ", 47);
}

void GroupSkipProgram::createTables() {
  // A negative count cannot size the tables: the drawing table refuses it with error 9.
  drawings_ = console::DrawingTable(drawingCount_, kNumbersPerDrawing);
  blockCount_ = blockCountFor(drawingCount_);
  blocks_ = BlockTable(blockCount_);
}

void GroupSkipProgram::loadDrawings() {
  console::DataFile file;
  console::openWithRecovery(console_, file, fileName_);
  for (int i = 1; i <= drawingCount_; ++i) {
    for (int n = 1; n <= kNumbersPerDrawing; ++n) {
      drawings_.at(i, n) = file.readInteger();
    }
  }
  file.close();
}

void GroupSkipProgram::loadBlocks() {
  console::DataFile file;
  console::openWithRecovery(console_, file, fileName_);
  for (int k = 1; k <= blockCount_; ++k) {
    for (int j = 1; j <= kDrawingsPerBlock; ++j) {
      for (int n = 1; n <= kNumbersPerDrawing; ++n) {
        blocks_.at(k, j, n) = file.readInteger();
      }
    }
  }
  file.close();
}

void GroupSkipProgram::askCheckNumbers() {
  console_.clearScreen();
  console_.setHotKey();
  console::drawScreenFrame(console_);
  console_.setColor(console::kMarked);
  for (int e = 1; e <= kEntryCount; ++e) {
    const auto index = static_cast<std::size_t>(e - 1);
    console_.locate(5 + 2 * e, kEntryColumn);
    console_.printText(kEntryPrompts[index], PrintEnd::Stay);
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
      const auto answer = console::askYesNo(
          console_,
          [this] {
            console_.locate(21, 10);
            console_.setColor(console::kMarked);
            console_.printText(" * CHECK ANOTHER DRAWING (Yes/No) ? * ", PrintEnd::NewLine);
            console_.setColor(console::kNormal);
          },
          [this] { tune_.play(console::tuneSecondPhrase); });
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
