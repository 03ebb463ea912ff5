/*
 * Turns the text of a results file into one flat block of numbers, newest drawing first, or into a
 * list of refused lines. importResults detects the separator, chooses the columns from the header
 * and the first record, then reads each record into a Row that holds the index of its first number
 * in the shared block. Slashed dates are set aside until the last record is in, since the whole
 * column decides how they read. Any problem ends the import before the rows are ordered, so
 * numbers and report are filled only on success. dataFileText then renders the finished block as
 * text.
 */
#include "ResultsImport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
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
  // Keeps a reference, so the ImportResult must outlive this object.
  explicit Refusals(ImportResult& result) : result_(result) {}
  void add(std::size_t line, std::string reason) {
    // Past the limit only the count grows: 30 bad lines leave 20 entries here and refusedLines at
    // 30.
    if (result_.refusals.size() < kMaxRefusals)
      result_.refusals.push_back({line, std::move(reason)});
    ++result_.refusedLines;
  }

 private:
  ImportResult& result_;
};

// An empty string means no problem so far; appendNumbers and importResults both test for that.
void addProblem(std::string& problems, const std::string& problem) {
  if (!problems.empty()) problems += "; ";
  problems += problem;
}

// Appends the numbers of one record to `numbers`; on failure, why it cannot give them, with
// `numbers` as it was.
std::string appendNumbers(const Record& record, const ColumnPlan& plan, bool extraNumbersDropped,
                          std::vector<int>& numbers) {
  // Marks where this record's numbers begin, so that counting and undoing touch no earlier
  // drawing.
  const std::size_t start = numbers.size();
  std::string problems;
  for (const std::size_t i : plan.numberColumns) {
    const Column& column = plan.columns[i];
    // A record shorter than the plan expects gives an empty field, which ends as a refusal of the
    // line and not as a read past the end.
    const std::string_view field = i < record.fields.size() ? record.fields[i] : std::string_view();
    const auto take = [&](std::string_view piece) {
      // A negative result is not yet a refusal: the piece goes on to readNumber, which returns
      // either the value or the reason as text.
      if (const int value = smallNumber(piece); value >= 0) {
        numbers.push_back(value);
        return;
      }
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
    // With no pieces the loop below would do nothing, so the field itself goes through take and
    // gets a reason that names the column.
    if (pieces.empty()) take(field);
    for (const std::string_view piece : pieces) take(piece);
  }
  const std::size_t count = numbers.size() - start;
  // The count matters only once every piece was read. For a plan of 5, a row of 6 passes if extra
  // numbers may be dropped, but a row of 4 is refused either way.
  if (problems.empty() && count != plan.numbersPerDrawing &&
      !(count > plan.numbersPerDrawing && extraNumbersDropped)) {
    problems = std::to_string(count) + " numbers, not " + std::to_string(plan.numbersPerDrawing);
  }
  // One resize serves both outcomes: it cuts extra numbers on success and removes everything this
  // record added on failure. The block therefore stays a multiple of numbersPerDrawing.
  numbers.resize(problems.empty() ? start + plan.numbersPerDrawing : start);
  return problems;
}

std::int32_t drawNumberOf(const Record& record, const ColumnPlan& plan) {
  if (!plan.drawNumberColumn || *plan.drawNumberColumn >= record.fields.size()) {
    return Row::kNoDrawNumber;
  }
  const std::string_view field = record.fields[*plan.drawNumberColumn];
  // Nine digits reach at most 999999999, which fits std::int32_t; ten could pass 2147483647. An
  // unusable draw number does not refuse the line.
  if (!isWholeNumber(field) || field.size() > 9) return Row::kNoDrawNumber;
  std::int32_t value = 0;
  for (const char c : field) value = value * 10 + (c - '0');
  return value;
}

// A missing column and a short record both give an empty view, which dateProblem words as "no
// date".
std::string_view fieldOr(const Record& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.fields.size()) return {};
  return record.fields[*column];
}

// The refusals of the lines, in the order found: a line's numbers, then its date.
using Problems = std::vector<std::pair<std::size_t, std::string>>;

// Call only when plan.dateColumn is set, as it is dereferenced unchecked.
std::string dateProblem(std::string_view field, const ColumnPlan& plan) {
  return (field.empty() ? std::string("no date") : quoted(field) + " is no date") + " in " +
         quoted(plan.columns[*plan.dateColumn].name);
}

// A slashed date waits for the whole column, which tells whether it is month- or day-first;
// every other form reads the same either way and is read at once.
bool waitsForSlashOrder(std::string_view date) { return date.find('/') != std::string_view::npos; }

// Besides wording the line, this puts `rows` into their final order.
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
      // The order found from the draw numbers is stored while it is tested; if it is Unknown, the
      // last branch takes over.
      order = "as the file's lines, said to be ";
    } else if (plan.drawNumberColumn &&
               (fileOrder = orderOfDrawNumbers(rows)) != FileOrder::Unknown) {
      order = "by " + quoted(plan.columns[*plan.drawNumberColumn].name) + ": the file is ";
    } else {
      order = "as the file's lines, taken as ";
    }
    // Unknown shares the "newest first" wording here, and the next line adds how to say otherwise.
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
  // Without a header the first record is already a drawing and must not be lost. Either way
  // `record` holds the first drawing when chooseColumns looks at it.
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
  // Refers into `chosen`, which therefore has to live until the function returns.
  const ColumnPlan& plan = std::get<ColumnPlan>(chosen);
  // An order given by the user outranks the dates, which then serve the report only and cannot
  // refuse a line.
  const bool byDates = plan.dateColumn && options.order == FileOrder::Unknown;

  // Each row's numbers into one block, its date read as it comes unless it is slashed.
  std::vector<Row> rows;
  // These views are kept while later records are read, so their characters must stay in place
  // until the loop over slashedDates below.
  std::vector<std::string_view> slashedDates;
  std::vector<std::size_t> slashedRows;  // the index in `rows` of each slashed date
  std::vector<int> numbers;
  Problems problems;
  std::size_t lineEnds = 0;  // found by find, which the library runs many bytes at a time
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    ++lineEnds;
  }
  // The extra one is for a last line without a line end: "1,2\n3,4" has one line end and two rows.
  rows.reserve(lineEnds + 1);
  numbers.reserve((lineEnds + 1) * plan.numbersPerDrawing);
  std::size_t rowCount = 0;
  do {
    ++rowCount;
    if (record.unclosedQuote) {
      problems.emplace_back(record.line, "a quote opened in this line is never closed");
      // In a do-while, continue jumps to the condition, so reader.next still moves on.
      continue;
    }
    Row row;
    row.line = record.line;
    row.first = numbers.size();
    std::string problem = appendNumbers(record, plan, options.numbers.has_value(), numbers);
    if (!problem.empty()) {
      problems.emplace_back(record.line, std::move(problem));
      if (!plan.dateColumn) continue;  // the date is still read, for a reason of its own
    }
    row.drawNumber = drawNumberOf(record, plan);
    if (plan.dateColumn) {
      const std::string_view date = fieldOr(record, plan.dateColumn);
      if (waitsForSlashOrder(date)) {
        slashedDates.push_back(date);
        // This is the index the row gets from the push_back below, so it has to be taken before
        // that call.
        slashedRows.push_back(rows.size());
      } else if (const auto read = readDate(date, SlashOrder::MonthFirst)) {
        row.date = read->key();
      } else if (byDates) {
        problems.emplace_back(record.line, dateProblem(date, plan));
      }
    }
    // A row whose numbers failed can also arrive here for its date; its `first` is not used, as
    // any problem returns before the numbers are looked up.
    rows.push_back(row);
  } while (reader.next(record));

  SlashOrder slashOrder = SlashOrder::MonthFirst;
  if (!slashedDates.empty()) {
    const std::optional<SlashOrder> shown = slashOrderOf(slashedDates);
    // `rows` is not empty here, since each slashed date has its row pushed in the same pass. This
    // refusal stands alone: problems gathered so far are not listed with it.
    if (byDates && !shown) {
      refusals.add(rows.front().line, "the dates of " +
                                          quoted(plan.columns[*plan.dateColumn].name) +
                                          " are month-first in some lines, day-first in others");
      return result;
    }
    slashOrder = shown.value_or(SlashOrder::MonthFirst);
    for (std::size_t i = 0; i < slashedDates.size(); ++i) {
      Row& row = rows[slashedRows[i]];
      if (const auto read = readDate(slashedDates[i], slashOrder)) {
        row.date = read->key();
      } else if (byDates) {
        problems.emplace_back(row.line, dateProblem(slashedDates[i], plan));
      }
    }
  }
  if (!problems.empty()) {
    // One refusal a line, its reasons joined, in the order of the lines.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < problems.size();) {
      std::string reasons = std::move(problems[i].second);
      std::size_t next = i + 1;
      for (; next < problems.size() && problems[next].first == problems[i].first; ++next) {
        addProblem(reasons, problems[next].second);
      }
      refusals.add(problems[i].first, std::move(reasons));
      i = next;
    }
    return result;
  }

  // Repeats go before the rows are reordered; rowCount below still counts every record read.
  const std::vector<std::size_t> repeats = removeRepeats(rows, {numbers, plan.numbersPerDrawing});
  result.report.push_back(std::string(separatorName(separator)) + "-separated, " +
                          (hasHeader ? "a header line, " : "no header line, ") +
                          std::to_string(rowCount) + " rows");
  result.report.push_back(columnsTakenLine(plan));
  result.report.push_back(columnsLeftOutLine(plan));
  // Has to come before drawingsLine and numbersInOrder, because orderLine also sorts the rows they
  // use.
  result.report.push_back(orderLine(plan, options, byDates, slashOrder, rows));
  result.report.push_back(drawingsLine(rows));
  if (!repeats.empty()) result.report.push_back(repeatsLine(repeats));

  result.numbersPerDrawing = plan.numbersPerDrawing;
  result.numbers = numbersInOrder(rows, std::move(numbers), plan.numbersPerDrawing);
  result.next = nextStepFor(result.numbers, plan.numbersPerDrawing);
  return result;
}

std::string dataFileText(const ImportResult& result) {
  // Sized exactly first: each number's digits and its comma or CR LF.
  const auto digitCount = [](int value) {
    // Each comparison adds one digit, so this holds up to 99999, enough for kLargestNumber.
    return std::size_t{1} + (value >= 10) + (value >= 100) + (value >= 1000) + (value >= 10000);
  };
  // One byte a number for its comma or CR, and one a drawing for its LF: "11,2\r\n" is 2 + 1 + 3
  // digits, 6 bytes.
  std::size_t size = result.numbers.size() + result.drawingCount();
  for (const int value : result.numbers) size += digitCount(value);
  std::string text(size, '\0');
  // Writes go through a bare pointer, so the size above must match the loop below exactly.
  char* out = text.data();
  for (std::size_t i = 0; i < result.numbers.size(); ++i) {
    // Digits come out lowest first and are copied backwards: 307 is stored as 7, 0, 3. The
    // do-while lets 0 give one digit.
    std::array<char, 8> digits{};
    std::size_t count = 0;
    auto value = static_cast<unsigned>(result.numbers[i]);
    do {
      digits.at(count++) = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) *out++ = digits.at(--count);
    // numbersPerDrawing must not be 0 when there are numbers, as it is the divisor here.
    if ((i + 1) % result.numbersPerDrawing != 0) {
      *out++ = ',';
    } else {
      *out++ = '\r';
      *out++ = '\n';
    }
  }
  return text;
}

}  // namespace drawimport
