#include "ResultsImport.h"

#include <algorithm>
#include <variant>

#include "ColumnChoice.h"
#include "DateReader.h"
#include "DrawingOrder.h"
#include "FieldSplitter.h"
#include "ImportReport.h"
#include "NumberField.h"

namespace drawimport {
namespace {

// Collects the refusals: every refused line counted, the first kMaxRefusals kept.
class Refusals {
 public:
  explicit Refusals(ImportResult& result) : result_(result) {}
  void add(std::size_t line, std::string reason) {
    if (result_.refusals.size() < kMaxRefusals)
      result_.refusals.push_back({line, std::move(reason)});
    ++result_.refusedLines;
  }

 private:
  ImportResult& result_;
};

void addProblem(std::string& problems, const std::string& problem) {
  if (!problems.empty()) problems += "; ";
  problems += problem;
}

// The numbers of one record, or why it cannot give them.
std::variant<Drawing, std::string> numbersOf(const Record& record, const ColumnPlan& plan,
                                             bool extraNumbersDropped) {
  Drawing numbers;
  numbers.reserve(plan.numbersPerDrawing);
  std::string problems;
  for (const std::size_t i : plan.numberColumns) {
    const Column& column = plan.columns[i];
    const std::string_view field = i < record.fields.size() ? record.fields[i] : std::string_view();
    const auto take = [&](std::string_view piece) {
      auto number = readNumber(piece);
      if (const int* value = std::get_if<int>(&number)) {
        numbers.push_back(*value);
      } else {
        addProblem(problems, std::get<std::string>(number) + " in " + quoted(column.name));
      }
    };
    if (column.kind != ColumnKind::SeveralNumbers) {
      take(field);
      continue;
    }
    const std::vector<std::string_view> pieces = numberPieces(field);
    if (pieces.empty()) take(field);
    for (const std::string_view piece : pieces) take(piece);
  }
  if (!problems.empty()) return problems;
  if (numbers.size() > plan.numbersPerDrawing && extraNumbersDropped) {
    numbers.resize(plan.numbersPerDrawing);
  }
  if (numbers.size() != plan.numbersPerDrawing) {
    return std::to_string(numbers.size()) + " numbers, not " +
           std::to_string(plan.numbersPerDrawing);
  }
  return numbers;
}

std::optional<long> drawNumberOf(const Record& record, const ColumnPlan& plan) {
  if (!plan.drawNumberColumn || *plan.drawNumberColumn >= record.fields.size()) return std::nullopt;
  const std::string_view field = record.fields[*plan.drawNumberColumn];
  if (!isWholeNumber(field) || field.size() > 9) return std::nullopt;
  long value = 0;
  for (const char c : field) value = value * 10 + (c - '0');
  return value;
}

std::string_view fieldOr(const Record& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.fields.size()) return {};
  return record.fields[*column];
}

// A row as read, before its date is: the dates of a whole column tell how to read each.
struct ReadRow {
  Row row;
  std::string_view dateText;
  std::string problems;
  bool unclosedQuote = false;
};

std::string orderLine(const ColumnPlan& plan, const ImportOptions& options, bool byDates,
                      SlashOrder slashOrder, std::vector<Row>& rows) {
  std::string order;
  if (byDates) {
    order = "by the dates of " + quoted(plan.columns[*plan.dateColumn].name);
    if (slashOrder == SlashOrder::DayFirst) order += " (day first)";
    order += ": " + orderByDates(rows);
  } else {
    FileOrder fileOrder = options.order;
    if (fileOrder != FileOrder::Unknown) {
      order = "as the file's lines, said to be ";
    } else if (plan.drawNumberColumn &&
               (fileOrder = orderOfDrawNumbers(rows)) != FileOrder::Unknown) {
      order = "by " + quoted(plan.columns[*plan.drawNumberColumn].name) + ": the file is ";
    } else {
      order = "as the file's lines, taken as ";
    }
    order += fileOrder == FileOrder::OldestFirst ? "oldest first" : "newest first";
    if (fileOrder == FileOrder::Unknown) order += " (--oldest-first says otherwise)";
    orderAsFile(rows, fileOrder);
  }
  return "order: " + order + "; written newest first";
}

}  // namespace

ImportResult importResults(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  Refusals refusals(result);
  const Separator separator = detectSeparator(text);
  RecordReader reader(text, separator);
  Record header;
  if (!reader.next(header)) {
    refusals.add(0, "no drawings");
    return result;
  }
  const bool hasHeader = isHeader(header);
  Record record;
  if (!hasHeader) {
    record = header;
  } else if (!reader.next(record)) {
    refusals.add(header.line, "a header line and no drawings");
    return result;
  }
  auto chosen = chooseColumns(hasHeader ? &header : nullptr, record, options);
  if (auto* problem = std::get_if<std::string>(&chosen)) {
    refusals.add(record.line, std::move(*problem));
    return result;
  }
  const ColumnPlan& plan = std::get<ColumnPlan>(chosen);
  const bool byDates = plan.dateColumn && options.order == FileOrder::Unknown;

  std::vector<ReadRow> read;
  read.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  do {
    ReadRow& row = read.emplace_back();
    row.row.line = record.line;
    if (record.unclosedQuote) {
      row.problems = "a quote opened in this line is never closed";
      row.unclosedQuote = true;
      continue;
    }
    auto numbers = numbersOf(record, plan, options.numbers.has_value());
    if (auto* problem = std::get_if<std::string>(&numbers)) {
      row.problems = std::move(*problem);
    } else {
      row.row.numbers = std::get<Drawing>(std::move(numbers));
    }
    row.dateText = fieldOr(record, plan.dateColumn);
    row.row.drawNumber = drawNumberOf(record, plan);
  } while (reader.next(record));

  SlashOrder slashOrder = SlashOrder::MonthFirst;
  if (plan.dateColumn) {
    std::vector<std::string_view> dates;
    dates.reserve(read.size());
    for (const ReadRow& row : read) dates.push_back(row.dateText);
    const std::optional<SlashOrder> shown = slashOrderOf(dates);
    if (byDates && !shown) {
      refusals.add(read.front().row.line,
                   "the dates of " + quoted(plan.columns[*plan.dateColumn].name) +
                       " are month-first in some lines, day-first in others");
      return result;
    }
    slashOrder = shown.value_or(SlashOrder::MonthFirst);
  }

  std::vector<Row> rows;
  rows.reserve(read.size());
  for (ReadRow& row : read) {
    if (plan.dateColumn && !row.unclosedQuote) {
      row.row.date = readDate(row.dateText, slashOrder);
      if (!row.row.date && byDates) {
        addProblem(row.problems, (row.dateText.empty() ? std::string("no date")
                                                       : quoted(row.dateText) + " is no date") +
                                     " in " + quoted(plan.columns[*plan.dateColumn].name));
      }
    }
    if (!row.problems.empty()) {
      refusals.add(row.row.line, std::move(row.problems));
    } else if (!result.refused()) {
      rows.push_back(std::move(row.row));
    }
  }
  if (result.refused()) return result;

  const std::vector<std::size_t> repeats = removeRepeats(rows);
  result.report.push_back(std::string(separatorName(separator)) + "-separated, " +
                          (hasHeader ? "a header line, " : "no header line, ") +
                          std::to_string(read.size()) + " rows");
  result.report.push_back(columnsTakenLine(plan));
  result.report.push_back(columnsLeftOutLine(plan));
  result.report.push_back(orderLine(plan, options, byDates, slashOrder, rows));
  result.report.push_back(drawingsLine(rows));
  if (!repeats.empty()) result.report.push_back(repeatsLine(repeats));

  result.drawings.reserve(rows.size());
  for (Row& row : rows) result.drawings.push_back(std::move(row.numbers));
  result.next = nextStepFor(result.drawings, plan.numbersPerDrawing);
  return result;
}

std::string dataFileText(const std::vector<Drawing>& drawings) {
  std::string text;
  text.reserve(drawings.size() * 20);
  for (const Drawing& drawing : drawings) {
    for (std::size_t i = 0; i < drawing.size(); ++i) {
      if (i > 0) text.push_back(',');
      text += std::to_string(drawing[i]);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace drawimport
