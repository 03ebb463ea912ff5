#include "ResultsImport.h"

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
  std::string problems;
  for (const std::size_t i : plan.numberColumns) {
    const Column& column = plan.columns[i];
    const std::string_view field =
        i < record.fields.size() ? std::string_view(record.fields[i]) : std::string_view();
    std::vector<std::string_view> pieces;
    if (column.kind == ColumnKind::SeveralNumbers) pieces = numberPieces(field);
    if (pieces.empty()) pieces.push_back(field);
    for (const std::string_view piece : pieces) {
      auto number = readNumber(piece);
      if (const int* value = std::get_if<int>(&number)) {
        numbers.push_back(*value);
      } else {
        addProblem(problems, std::get<std::string>(number) + " in " + quoted(column.name));
      }
    }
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
  const std::string& field = record.fields[*plan.drawNumberColumn];
  if (!isWholeNumber(field) || field.size() > 9) return std::nullopt;
  return std::stol(field);
}

std::string_view fieldOr(const Record& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.fields.size()) return {};
  return record.fields[*column];
}

}  // namespace

ImportResult importResults(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  Refusals refusals(result);
  const Separator separator = detectSeparator(text);
  const std::vector<Record> records = splitRecords(text, separator);
  const bool hasHeader = !records.empty() && isHeader(records.front());
  const std::size_t firstRow = hasHeader ? 1 : 0;
  if (records.size() <= firstRow) {
    refusals.add(hasHeader ? records.front().line : 0,
                 hasHeader ? "a header line and no drawings" : "no drawings");
    return result;
  }
  auto chosen = chooseColumns(hasHeader ? &records.front() : nullptr, records[firstRow], options);
  if (auto* problem = std::get_if<std::string>(&chosen)) {
    refusals.add(records[firstRow].line, std::move(*problem));
    return result;
  }
  const ColumnPlan& plan = std::get<ColumnPlan>(chosen);
  const bool byDates = plan.dateColumn && options.order == FileOrder::Unknown;

  std::vector<std::string_view> dates;
  if (plan.dateColumn) {
    for (std::size_t i = firstRow; i < records.size(); ++i) {
      dates.push_back(fieldOr(records[i], plan.dateColumn));
    }
  }
  const std::optional<SlashOrder> slashOrder = slashOrderOf(dates);
  if (byDates && !slashOrder) {
    refusals.add(records[firstRow].line, "the dates of " +
                                             quoted(plan.columns[*plan.dateColumn].name) +
                                             " are month-first in some lines, day-first in others");
    return result;
  }

  std::vector<Row> rows;
  rows.reserve(records.size() - firstRow);
  for (std::size_t i = firstRow; i < records.size(); ++i) {
    const Record& record = records[i];
    if (record.unclosedQuote) {
      refusals.add(record.line, "a quote opened in this line is never closed");
      continue;
    }
    Row row;
    row.line = record.line;
    std::string problems;
    auto numbers = numbersOf(record, plan, options.numbers.has_value());
    if (auto* problem = std::get_if<std::string>(&numbers)) {
      addProblem(problems, *problem);
    } else {
      row.numbers = std::get<Drawing>(std::move(numbers));
    }
    if (plan.dateColumn) {
      const std::string_view written = fieldOr(record, plan.dateColumn);
      row.date = readDate(written, slashOrder.value_or(SlashOrder::MonthFirst));
      if (!row.date && byDates) {
        addProblem(problems,
                   (written.empty() ? std::string("no date") : quoted(written) + " is no date") +
                       " in " + quoted(plan.columns[*plan.dateColumn].name));
      }
    }
    row.drawNumber = drawNumberOf(record, plan);
    if (!problems.empty()) {
      refusals.add(record.line, std::move(problems));
      continue;
    }
    rows.push_back(std::move(row));
  }
  if (result.refused()) return result;

  const std::vector<std::size_t> repeats = removeRepeats(rows);
  result.report.push_back(std::string(separatorName(separator)) + "-separated, " +
                          (hasHeader ? "a header line, " : "no header line, ") +
                          std::to_string(records.size() - firstRow) + " rows");
  result.report.push_back(columnsTakenLine(plan));
  result.report.push_back(columnsLeftOutLine(plan));
  std::string order;
  if (byDates) {
    order = "by the dates of " + quoted(plan.columns[*plan.dateColumn].name);
    if (*slashOrder == SlashOrder::DayFirst) order += " (day first)";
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
  result.report.push_back("order: " + order + "; written newest first");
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
