/*
 * Writes the five lines of the report at fixed rows, taking the figures from the searches over the
 * drawings and the blocks. A figure is an argument of printLine, so its search ends before its
 * label appears; F10 during a search therefore leaves the finished lines and no half-printed one.
 */
#include "GroupSkipReport.h"

#include <string>
#include <string_view>

#include "GroupSkipAnalysis.h"
#include "console/dialogue/Console.h"

namespace groupskip {
namespace {

constexpr char kBullet = '\xF9';
constexpr int kLabelColumn = 5;

// Moves to the row explicitly, since the lines are not printed from top to bottom: row 13 comes
// before row 5.
void printLine(console::Console& console, int row, std::string_view label, std::int16_t figure) {
  console.locate(row, kLabelColumn);
  console.printText(kBullet + std::string(label), console::PrintEnd::Stay);
  console.printNumber(figure, console::PrintEnd::NewLine);
}

}  // namespace

void printGroupSkipReport(console::Console& console, const console::DrawingTable& drawings,
                          std::int16_t drawingCount, const console::GroupedTable& blocks,
                          std::int16_t blockCount, const CheckNumbers& checkNumbers) {
  // Handed to the searches so that a long one can notice F10; the exception then passes through
  // them and this function.
  const auto poll = [&console] { console.pollHotKey(); };
  printLine(console, 13,
            "5-Bunch to play: ", fiveBunchStreak(blocks, blockCount, checkNumbers, poll));
  printLine(console, 5, "Drawings to eliminate all numbers: ",
            groupStreak(drawings, drawingCount, checkNumbers, 1, poll));
  printLine(console, 7, "Drawings to eliminate groups of 2 numbers: ",
            groupStreak(drawings, drawingCount, checkNumbers, 2, poll));
  printLine(console, 9, "Drawings to eliminate groups of 3 numbers: ",
            groupStreak(drawings, drawingCount, checkNumbers, 3, poll));
  printLine(console, 11, "Drawings to eliminate groups of 4 numbers: ",
            groupStreak(drawings, drawingCount, checkNumbers, 4, poll));
}

}  // namespace groupskip
