#include "NumberFreqProgram.h"

#include <array>

#include "NumberFreqAnalysis.h"
#include "console/data/DataFile.h"
#include "console/data/TableLoading.h"
#include "console/dialogue/Dialogs.h"
#include "console/dialogue/FileRecovery.h"
#include "console/dialogue/HelpScreen.h"
#include "console/dialogue/ReportColumns.h"

namespace numberfreq {
namespace {

using console::PrintEnd;

constexpr int kPositions = 6;

constexpr std::array<console::HelpLine, 5> kHelp{{
    {{3, 5}, "This program counts how many times each lotto number"},
    {{4, 5}, "came out in the specified range of past drawings."},
    {{5, 5}, "Also, the program counts how many times each lotto number was MOST"},
    {{6, 5}, "DRAWN with another number in the same range of past drawings."},
    {{10, 5}, "Press <CTRL><PRINT SCRN> to print the report. ", true},
}};

// The game-size box, rows 13 to 16, its two-line label from row 14.
constexpr int kGameBoxTop = 13;
constexpr int kGameBoxLeft = 14;
constexpr int kGameBoxBottom = 16;
constexpr int kGameBoxRight = 54;
constexpr console::ScreenPosition kGameLabelAt{14, 15};
constexpr console::ScreenPosition kGameAnswerAt{15, 46};
constexpr int kCountAnswerColumn = 52;

// F10 takes effect before or after a line, never inside it.
template <typename Print>
void printWholeLine(console::Console& console, Print print) {
  {
    const auto wholeLine = console.deferHotKey();
    print();
  }
  console.pollHotKey();
}

}  // namespace

NumberFreqProgram::NumberFreqProgram(console::Console& console, console::TunePlayer& tune)
    : console_(console), tune_(tune) {}

void NumberFreqProgram::run() {
  console::startProgram(console_, tune_);
  for (;;) {
    try {
      showHelpScreen();
      askSettings();
      const console::DrawingTable drawings = loadDrawings();
      printReportHead();
      printReport(drawings);
    } catch (const console::HotKeyPressed&) {
      // F10: the run's work is dropped; its table and file went with the unwinding. An entry
      // cut short may have left the marked colours on.
      console_.setColor(console::kNormal);
    }
    if (!askRunAgain()) {
      console_.endProgram();
    }
  }
}

void NumberFreqProgram::showHelpScreen() {
  console::drawScreenFrame(console_);
  console::printHelp(console_, kHelp);
}

// Each box is drawn just before its question.
void NumberFreqProgram::askSettings() {
  console::drawFrame(console_, kGameBoxTop, kGameBoxLeft, kGameBoxBottom, kGameBoxRight);
  console_.locate(kGameLabelAt);
  console_.printText(" How many numbers has your lotto", PrintEnd::NewLine);
  console_.locate(kGameLabelAt.row + 1, kGameLabelAt.column);
  console_.printText(" game (40, 44, 45, 49, 52...)", PrintEnd::Stay);
  console_.locate(kGameAnswerAt);
  gameSize_ = console_.readInteger();

  fileName_ = console::askDataFileName(console_);
  drawingCount_ = console::askDrawingCount(
      console_, " How many past drawings to analyze: ", kCountAnswerColumn);
}

console::DrawingTable NumberFreqProgram::loadDrawings() {
  console::DrawingTable drawings(drawingCount_, kPositions);
  console_.setHotKey();
  // Exactly N drawings: a file with fewer ends the program with "Input past end of file".
  fileName_ = console::readFromStart(console_, fileName_, [&](console::DataFile& file) {
    console::readDrawings(file, drawings, [this] { console_.pollHotKey(); });
  });
  console_.clearScreen();
  return drawings;
}

void NumberFreqProgram::printReportHead() {
  printWholeLine(console_, [&] {
    console_.printText("                   LOTTO ANALYSIS", PrintEnd::NewLine);
  });
  printWholeLine(console_, [&] {
    console_.printText("                   Data file analyzed: ", PrintEnd::Stay);
    console_.printText(fileName_, PrintEnd::NewLine);
  });
  printWholeLine(console_, [&] {
    console_.printText("                   Total drawings analyzed: ", PrintEnd::Stay);
    console_.printNumber(drawingCount_, PrintEnd::NewLine);
  });
  printWholeLine(console_, [&] { console_.printText("", PrintEnd::NewLine); });
  printWholeLine(console_, [&] {
    console::printColumns(console_,
                          {{5, "Lotto"}, {14, "Total"}, {23, "Most drawn"}, {35, "Hits most"}});
  });
  printWholeLine(console_, [&] {
    console::printColumns(console_,
                          {{5, "Number"}, {14, "Hits"}, {23, "with # :"}, {35, "drawn with:"}});
  });
  printWholeLine(console_, [&] { console_.printText("", PrintEnd::NewLine); });
}

// Each line is computed just before it is printed.
void NumberFreqProgram::printReport(const console::DrawingTable& drawings) {
  const auto poll = [this] { console_.pollHotKey(); };
  const std::int16_t gameSize = gameSize_;
  PairingCounter counter(drawings, gameSize, poll);
  for (int n = 1; n <= gameSize; ++n) {
    const NumberLine line = counter.line(static_cast<std::int16_t>(n), poll);
    printWholeLine(console_, [&] {
      console::printColumns(console_, {{6, line.number},
                                       {15, line.hits},
                                       {27, line.mostDrawnWith.partner},
                                       {38, line.mostDrawnWith.count}});
    });
  }
  printWholeLine(console_, [&] { console_.printText("", PrintEnd::NewLine); });
  printWholeLine(console_,
                 [&] { console_.printText("              ***************", PrintEnd::NewLine); });
}

// The F10 landing point too. Yes clears the screen for the next run; No ends the line first.
// F10 while the question is up (armed and not fired since) asks it again from its line end.
bool NumberFreqProgram::askRunAgain() {
  for (;;) {
    try {
      const auto answer = console::askYesNo(
          console_,
          [this] {
            console_.printText("", PrintEnd::NewLine);
            console::printMarked(console_, "     Run it again (Yes/No) ? ", PrintEnd::NewLine);
          },
          tune_);
      if (answer == console::YesNoAnswer::No) {
        console_.printText("", PrintEnd::NewLine);
        return false;
      }
      console_.clearScreen();
      return true;
    } catch (const console::HotKeyPressed&) {
      console_.setColor(console::kNormal);
    }
  }
}

}  // namespace numberfreq
