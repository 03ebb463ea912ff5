#pragma once
// The report screen: the five group-skip figures, each computed right before its line.

#include <cstdint>

#include "CheckNumbers.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace console {
class Console;
}

namespace groupskip {

// Prints the 5-Bunch line (row 13) first, then the lines for groups of 1 to 4 (rows 5 to 11).
// An F10 press abandons it between lines or while a figure is searched for.
void printGroupSkipReport(console::Console& console, const console::DrawingTable& drawings,
                          std::int16_t drawingCount, const console::GroupedTable& blocks,
                          std::int16_t blockCount, const CheckNumbers& checkNumbers);

}  // namespace groupskip
