/*
 * Puts the outcome of an import into sentences for the user and picks the program to run next. The
 * functions share no state: each takes finished data and returns text without a line end, so they
 * can be called in any order. The two column sentences complement each other, since a column of
 * the plan is named in one or the other depending on whether its index is among the number
 * columns.
 */
#include "ImportReport.h"

#include <algorithm>

#include "NumberField.h"

namespace drawimport {
namespace {

std::string quotedList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += quoted(name);
  }
  return text;
}

}  // namespace

std::string columnsTakenLine(const ColumnPlan& plan) {
  std::vector<std::string> names;
  // These are indexes into plan.columns and are not checked here, so each must be below its size.
  for (const std::size_t i : plan.numberColumns) {
    std::string name = plan.columns[i].name;
    names.push_back(std::move(name));
  }
  return "numbers from " + quotedList(names) + ": " + std::to_string(plan.numbersPerDrawing) +
         " a drawing";
}

std::string columnsLeftOutLine(const ColumnPlan& plan) {
  std::vector<std::string> names;
  // Compared by index rather than name, so that of two columns with the same name one can be taken
  // and the other left out.
  for (std::size_t i = 0; i < plan.columns.size(); ++i) {
    if (std::find(plan.numberColumns.begin(), plan.numberColumns.end(), i) ==
        plan.numberColumns.end()) {
      names.push_back(plan.columns[i].name);
    }
  }
  return names.empty() ? "left out: no column" : "left out: " + quotedList(names);
}

std::string drawingsLine(const std::vector<Row>& rows) {
  std::string text = std::to_string(rows.size()) + (rows.size() == 1 ? " drawing" : " drawings");
  // The whole list is scanned, so the rows may be in any order. Rows without a date are skipped;
  // their key 0 would otherwise pass for the oldest.
  int newest = Row::kNoDate;
  int oldest = Row::kNoDate;
  for (const Row& row : rows) {
    if (!row.hasDate()) continue;
    if (newest == Row::kNoDate || row.date > newest) newest = row.date;
    if (oldest == Row::kNoDate || row.date < oldest) oldest = row.date;
  }
  // The first dated row sets both values, so testing one is enough.
  if (newest != Row::kNoDate) {
    text += ", newest " + Date::fromKey(newest).iso() + ", oldest " + Date::fromKey(oldest).iso();
  }
  return text;
}

std::string repeatsLine(const std::vector<std::size_t>& lines) {
  std::string text = std::to_string(lines.size()) +
                     (lines.size() == 1 ? " repeated drawing" : " repeated drawings") +
                     " written once: line";
  if (lines.size() > 1) text += "s";
  for (std::size_t i = 0; i < lines.size() && i < kMaxRefusals; ++i) {
    text += (i == 0 ? " " : ", ") + std::to_string(lines[i]);
  }
  // With two lines more than kMaxRefusals the sentence ends in " and 2 more".
  if (lines.size() > kMaxRefusals)
    text += " and " + std::to_string(lines.size() - kMaxRefusals) + " more";
  return text;
}

// Six numbers a drawing with 49 as the highest give numberfreq and "answer 49 for the game size".
NextStep nextStepFor(const std::vector<int>& numbers, std::size_t numbersPerDrawing) {
  const int highest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
  if (numbersPerDrawing == 6) {
    return {"numberfreq",
            "answer " + std::to_string(highest) + " for the game size (the highest number drawn)"};
  }
  // The highest number decides as well as the count: three a drawing up to 9 are digits, but a
  // single 12 among them leads to the last return, with no program named.
  if ((numbersPerDrawing == 3 || numbersPerDrawing == 4) && highest <= 9) {
    return {"digitfreq", "answer " + std::to_string(numbersPerDrawing) + " for the " +
                             std::to_string(numbersPerDrawing) + "-digit game"};
  }
  return {"", "the suite's programs read drawings of six numbers, or of three or four digits"};
}

}  // namespace drawimport
