#pragma once
// The drawings put newest first, as data files hold them: by their dates when the file has
// them (a file in no order is sorted; drawings of one date keep their order within the file's
// direction), otherwise by the file's order as the user or a draw-number column tells it.
// Repeated drawings (the same date or draw number and the same numbers) are kept once.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "DateReader.h"
#include "ResultsImport.h"

namespace drawimport {

// One drawing of the file; its numbers are numbersPerDrawing values of a block from `first`.
struct Row {
  std::size_t line = 0;
  std::size_t first = 0;
  std::optional<Date> date;
  std::optional<long> drawNumber;
};

// The numbers of all rows, each row's numbersPerDrawing at its `first`.
struct NumberBlock {
  const std::vector<int>& numbers;
  std::size_t numbersPerDrawing;
};

// Sorts rows by date, newest first, and tells what the file's own order was.
std::string orderByDates(std::vector<Row>& rows);

// Puts rows newest first given the file's order (unknown is taken as newest first).
void orderAsFile(std::vector<Row>& rows, FileOrder fileOrder);

// The file's order that its draw numbers show: rising oldest first, falling newest first.
FileOrder orderOfDrawNumbers(const std::vector<Row>& rows);

// Removes every row that repeats an earlier one of the file; returns their lines, ascending.
std::vector<std::size_t> removeRepeats(std::vector<Row>& rows, NumberBlock block);

}  // namespace drawimport
