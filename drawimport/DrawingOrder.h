#pragma once
// The drawings put newest first, as data files hold them: by their dates when the file has
// them (a file in no order is sorted; drawings of one date keep their order within the file's
// direction), otherwise by the file's order as the user or a draw-number column tells it.
// Repeated drawings (the same date or draw number and the same numbers) are kept once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DateReader.h"
#include "ResultsImport.h"

namespace drawimport {

// One drawing of the file; its numbers are numbersPerDrawing values of a block from `first`.
// Small, as a file may hold many thousand of them: the date as its key, a missing date or
// draw number as a value no real one has.
struct Row {
  static constexpr int kNoDate = 0;
  static constexpr std::int32_t kNoDrawNumber = -1;

  std::size_t line = 0;
  std::size_t first = 0;
  int date = kNoDate;                       // Date::key()
  std::int32_t drawNumber = kNoDrawNumber;  // at most nine digits

  [[nodiscard]] bool hasDate() const { return date != kNoDate; }
  [[nodiscard]] bool hasDrawNumber() const { return drawNumber != kNoDrawNumber; }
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

// The rows' numbers one after the other in the rows' order. The block is reused where the
// order is the file's or its reverse, as it usually is, rather than copied.
std::vector<int> numbersInOrder(const std::vector<Row>& rows, std::vector<int> numbers,
                                std::size_t numbersPerDrawing);

}  // namespace drawimport
