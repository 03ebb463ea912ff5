#pragma once
// The two reports on the screen: every line at its row, its label after the bullet, its
// figures in the suite's number format. The three-digit report stands at column 2, the
// four-digit one at column 10.

#include "DigitSpanAnalysis.h"

namespace console {
class Console;
}

namespace digitspan {

void printThreeDigitReport(console::Console& console, const ThreeDigitRanges& ranges);
void printFourDigitReport(console::Console& console, const FourDigitRanges& ranges);

}  // namespace digitspan
