#pragma once
// Which columns of a results file hold the drawn numbers, its date and its draw number: by the
// header's names ("NUMBER DRAWN 1", "num1", "Ball 1", "Winning Numbers"; bonus, extra, special,
// fireball and multiplier columns left out), by the values of the first row when there is no
// header, or as the user names them (--numbers K, --columns LIST).

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "FieldSplitter.h"
#include "ResultsImport.h"

namespace drawimport {

enum class ColumnKind { Number, SeveralNumbers, Extra, Date, DrawNumber, Other };

struct Column {
  std::string name;  // the header's, or "column 3" without a header
  ColumnKind kind = ColumnKind::Other;
};

struct ColumnPlan {
  std::vector<Column> columns;
  std::vector<std::size_t> numberColumns;  // the columns taken, in the drawing's order
  std::optional<std::size_t> dateColumn;
  std::optional<std::size_t> drawNumberColumn;
  std::size_t numbersPerDrawing = 0;
};

// Whether the record is a header line: no field of it is a number or a date.
bool isHeader(const Record& record);

// The plan for the file, or why no columns can be chosen.
std::variant<ColumnPlan, std::string> chooseColumns(const Record* header, const Record& firstRow,
                                                    const ImportOptions& options);

}  // namespace drawimport
