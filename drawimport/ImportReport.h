#pragma once
// What the import tells the user: the columns taken and left out, the order used, the count
// and the dates of the drawings, the repeats written once, and the program to run next.

#include <string>
#include <vector>

#include "ColumnChoice.h"
#include "DrawingOrder.h"
#include "ResultsImport.h"

namespace drawimport {

std::string columnsTakenLine(const ColumnPlan& plan);
std::string columnsLeftOutLine(const ColumnPlan& plan);
std::string drawingsLine(const std::vector<Row>& rows);
std::string repeatsLine(const std::vector<std::size_t>& lines);

// numberfreq for six numbers (with the game size the highest number shows), digitfreq for
// three or four digits.
NextStep nextStepFor(const std::vector<int>& numbers, std::size_t numbersPerDrawing);

}  // namespace drawimport
