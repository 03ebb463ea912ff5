/*
 * Prints the figures of a finished analysis as labelled lines at fixed screen positions. Both
 * report functions hand a row, a label and one or more figures to printLine, which places the
 * cursor, writes the bullet and label, then the figures, and ends the line. Nothing is computed or
 * kept here: the ranges are only read, and the output goes to the console passed in.
 */
#include "DigitSpanReport.h"

#include <span>
#include <string>
#include <string_view>

#include "console/dialogue/Console.h"

namespace digitspan {
namespace {

using console::PrintEnd;

constexpr char kBullet = '\xF9';

// One line: the bullet and the label, then the figures; the last figure (or the tail after
// it) ends the line.
void printLine(console::Console& console, int row, int column, std::string_view label,
               std::span<const std::int16_t> figures, std::string_view tail = {}) {
  // The position comes from the arguments and not from the line printed before, so the reports may
  // call for their rows out of order.
  console.locate(row, column);
  std::string text(1, kBullet);
  text += label;
  console.printText(text, PrintEnd::Stay);
  // With figures 12 and 30 and no tail, 12 stays on the line and 30 ends it; with a tail both stay
  // and the tail ends it. With neither figures nor tail nothing would end the line.
  for (std::size_t f = 0; f < figures.size(); ++f) {
    const bool last = f + 1 == figures.size();
    console.printNumber(figures[f], last && tail.empty() ? PrintEnd::NewLine : PrintEnd::Stay);
  }
  if (!tail.empty()) {
    console.printText(tail, PrintEnd::NewLine);
  }
}

void printLine(console::Console& console, int row, int column, std::string_view label,
               std::int16_t figure) {
  // The span points at this function's own parameter, which lives until the inner call returns.
  printLine(console, row, column, label, std::span<const std::int16_t>(&figure, 1));
}

// Labels used by both reports; wording that belongs to one report stands at its call.
constexpr std::string_view kTotal = "Total past drawings to play : ";
constexpr std::string_view kPlusOne = "Past drawings for number+1 : ";
constexpr std::string_view kMinusOne = "Past drawings for number-1 : ";
constexpr std::string_view kVerticality = "Verticality to play: the lowest of the #s: ";
constexpr std::string_view kFrontBackPairs = "Front/back pairs to play: the lowest of the #s:  ";
constexpr std::string_view kAllDigit = "All-digit elimination to play: the lowest of the #s: ";
constexpr std::string_view kDoubleColumn = "Double column to play : ";
constexpr std::string_view kTripleSynchronism = "Triple synchronism to play : ";
constexpr std::string_view kDoubleSynchronism = "Double synchronism to play : ";

}  // namespace

void printThreeDigitReport(console::Console& console, const ThreeDigitRanges& r) {
  constexpr int kColumn = 2;
  printLine(console, 2, kColumn, kTotal, r.total);
  printLine(console, 4, kColumn, kPlusOne, r.numberPlusOne);
  printLine(console, 5, kColumn, kMinusOne, r.numberMinusOne);
  printLine(console, 11, kColumn, "Number of drawings for digits in any order : ", r.anyOrder);
  printLine(console, 10, kColumn, kVerticality, r.verticality);
  printLine(console, 7, kColumn, kFrontBackPairs, r.frontBackPairs);
  printLine(console, 16, kColumn, kAllDigit, r.allDigit);
  // The tail ends row 13 and leads on to the alternative in row 14.
  printLine(console, 13, kColumn, kDoubleColumn, r.doubleColumnFirst, " OR - ");
  printLine(console, 14, kColumn, kDoubleColumn, r.doubleColumnSecond);
  printLine(console, 18, kColumn, kTripleSynchronism, r.tripleSynchronism);
  printLine(console, 19, kColumn, kDoubleSynchronism, r.doubleSynchronism);
}

// Rows match the three-digit report except row 8, which is used only here.
void printFourDigitReport(console::Console& console, const FourDigitRanges& r) {
  constexpr int kColumn = 10;
  printLine(console, 2, kColumn, kTotal, r.total);
  printLine(console, 4, kColumn, kPlusOne, r.numberPlusOne);
  printLine(console, 5, kColumn, kMinusOne, r.numberMinusOne);
  printLine(console, 11, kColumn, "Drawings for digits in any position : ", r.anyPosition);
  printLine(console, 10, kColumn, kVerticality, r.verticality);
  printLine(console, 7, kColumn, kFrontBackPairs, r.frontBackPairs);
  printLine(console, 8, kColumn,
            "Front/back 3-digits to play: the lowest of the #s: ", r.frontBackTriples);
  printLine(console, 16, kColumn, kAllDigit, r.allDigit);
  printLine(console, 13, kColumn, kDoubleColumn, r.doubleColumnFirst, " OR -");
  printLine(console, 14, kColumn, kDoubleColumn, r.doubleColumnSecond);
  printLine(console, 18, kColumn, kTripleSynchronism, r.tripleSynchronism);
  printLine(console, 19, kColumn, kDoubleSynchronism, r.doubleSynchronism);
}

}  // namespace digitspan
