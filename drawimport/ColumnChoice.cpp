/*
 * Gives every column of a results file a kind and settles which columns supply the drawn numbers.
 * columnsOf names and classes the columns, by the header's names if there is a header and
 * otherwise by the first row's values. chooseColumns then picks the first date and draw-number
 * columns and fills numberColumns, either from the --columns list or from the kinds. The first row
 * stands for the whole file here: its values settle doubtful names and, without --numbers, how
 * many numbers make up a drawing. A choice that can't be made comes back as the string in the
 * variant.
 */
#include "ColumnChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "DateReader.h"
#include "NumberField.h"

namespace drawimport {
namespace {

// The name in lower-case letters and digits only: "NUMBER DRAWN 1" and "number_drawn_1" alike.
std::string normalised(std::string_view name) {
  std::string text;
  for (const char c : name) {
    // std::isalnum and std::tolower are undefined for negative values, which a plain char can hold
    // for bytes above 127.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) text.push_back(static_cast<char>(std::tolower(byte)));
  }
  return text;
}

// A word may stand anywhere in the name, so "bonusball2" matches "bonus". Names must come in
// normalised, as the words are lower case without blanks.
bool containsAny(std::string_view name, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [name](std::string_view word) { return name.find(word) != name.npos; });
}

// "ball1", "num12", "numberdrawn3", "n1", or only a number.
bool namesADrawnNumber(std::string_view name) {
  // Walks back over the trailing digits: "numberdrawn12" splits into the prefix "numberdrawn" and
  // a digit count of 2.
  std::size_t digitsAt = name.size();
  while (digitsAt > 0 && std::isdigit(static_cast<unsigned char>(name[digitsAt - 1])) != 0) {
    --digitsAt;
  }
  const std::size_t digitCount = name.size() - digitsAt;
  if (digitCount == 0 || digitCount > 2) return false;
  constexpr std::array<std::string_view, 18> kPrefixes{
      "",       "n",        "no",   "nr", "num",           "number",
      "numero", "drawn",    "ball", "b",  "numberdrawn",   "drawnnumber",
      "digit",  "position", "pos",  "wn", "winningnumber", "mainnumber"};
  // The whole prefix has to be in the list, not just a part of it, so "ball1" passes and
  // "redball1" doesn't. The empty entry is what lets a header of one or two bare digits through.
  const std::string_view prefix = name.substr(0, digitsAt);
  return std::find(kPrefixes.begin(), kPrefixes.end(), prefix) != kPrefixes.end();
}

// The tests run from the most telling name to the least, and the first match wins. "Draw Date" has
// to be caught as a date before the test on "draw", and "Bonus Numbers" as an extra before
// "numbers" could make it a column of drawn numbers.
ColumnKind kindByName(std::string_view header, std::string_view firstValue) {
  const std::string name = normalised(header);
  if (name.find("date") != std::string::npos) return ColumnKind::Date;
  // The two-letter names are compared whole, since a search would also find them inside longer
  // names.
  if (containsAny(name, {"bonus", "extra", "special", "fireball", "multiplier", "megaplier",
                         "powerplay", "powerball", "megaball", "kicker", "supp", "star", "plus"}) ||
      name == "fb" || name == "pb" || name == "mb") {
    return ColumnKind::Extra;
  }
  if (name.starts_with("draw") && !name.starts_with("drawn")) return ColumnKind::DrawNumber;
  if (namesADrawnNumber(name)) return ColumnKind::Number;
  // Such a name isn't enough by itself: a "Result" column becomes SeveralNumbers only if the first
  // row's value there holds several numbers, and otherwise stays Other.
  if (containsAny(name, {"numbers", "winning", "result", "combination"}) &&
      holdsSeveralNumbers(firstValue)) {
    return ColumnKind::SeveralNumbers;
  }
  return ColumnKind::Other;
}

// Used when there is no header. It never answers Extra or DrawNumber, so a column of plain whole
// numbers counts as drawn numbers. Once a date column has been found, a later date-like value goes
// through the number tests instead.
ColumnKind kindByValue(std::string_view value, bool dateSeen) {
  if (!dateSeen && looksLikeDate(value)) return ColumnKind::Date;
  if (isWholeNumber(value)) return ColumnKind::Number;
  if (holdsSeveralNumbers(value)) return ColumnKind::SeveralNumbers;
  return ColumnKind::Other;
}

std::vector<Column> columnsOf(const Record* header, const Record& firstRow) {
  std::vector<Column> columns;
  // The longer of the two records sets the count, so a column that just one of them has still gets
  // an entry.
  const std::size_t count = header != nullptr
                                ? std::max(header->fields.size(), firstRow.fields.size())
                                : firstRow.fields.size();
  bool dateSeen = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view value = i < firstRow.fields.size() ? firstRow.fields[i] : "";
    Column column;
    if (header != nullptr && i < header->fields.size() && !header->fields[i].empty()) {
      column.name = std::string(header->fields[i]);
      column.kind = kindByName(column.name, value);
    } else {
      // The made-up name counts from 1, as the numbers in --columns do: index 2 becomes "column
      // 3".
      column.name = "column " + std::to_string(i + 1);
      // In a file with a header, a column whose name is empty stays Other; its value isn't used to
      // guess a kind.
      column.kind = header != nullptr ? ColumnKind::Other : kindByValue(value, dateSeen);
    }
    dateSeen = dateSeen || column.kind == ColumnKind::Date;
    columns.push_back(std::move(column));
  }
  return columns;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The limit of four digits keeps the value at 9999 or below, so the sum can't overflow. Leading
// zeros count towards it: "00005" is refused.
std::optional<std::size_t> columnNumber(std::string_view text) {
  if (!isWholeNumber(text) || text.size() > 4) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) value = value * 10 + static_cast<std::size_t>(c - '0');
  return value;
}

// --columns LIST: header names, 1-based numbers and ranges such as 5-10, separated by commas.
std::variant<std::vector<std::size_t>, std::string> namedColumns(
    std::string_view list, const std::vector<Column>& columns) {
  std::vector<std::size_t> chosen;
  while (true) {
    // Without a further comma find gives npos, and substr then takes the rest of the list as the
    // last item.
    const std::size_t comma = list.find(',');
    const std::string_view item = trimmed(list.substr(0, comma));
    // Names are tried before numbers, so a header called "7" wins over the seventh column, and the
    // first of several equal names is taken. An item without letters or digits must not match
    // here, or it would pick a column whose name also normalises to nothing.
    const auto byName = std::find_if(columns.begin(), columns.end(), [item](const Column& c) {
      return normalised(c.name) == normalised(item) && !normalised(item).empty();
    });
    if (byName != columns.end()) {
      chosen.push_back(static_cast<std::size_t>(byName - columns.begin()));
    } else {
      const std::size_t dash = item.find('-');
      const auto first = columnNumber(item.substr(0, dash));
      // A single number is a range from itself to itself: "5" gives first and last 5, "5-10" gives
      // 5 and 10.
      const auto last =
          dash == std::string_view::npos ? first : columnNumber(item.substr(dash + 1));
      // This has to come before the loop below, where a first of 0 would wrap round in i - 1. It
      // also refuses an empty item, such as the one after a trailing comma.
      if (!first || !last || *first == 0 || *last < *first) {
        return "--columns: " + quoted(item) + " is no column name, number or range";
      }
      if (*last > columns.size()) {
        return "--columns: column " + std::to_string(*last) + " is past the last column (" +
               std::to_string(columns.size()) + ")";
      }
      // The user counts from 1 and the plan from 0. The order of the list is kept: "7,5-6" gives
      // the indices 6, 4, 5.
      for (std::size_t i = *first; i <= *last; ++i) chosen.push_back(i - 1);
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

// A column counts for one number unless it holds several in one field. The first row's pieces are
// counted then, with 1 as the least even if there are none.
std::size_t numbersIn(const Column& column, std::size_t index, const Record& firstRow) {
  if (column.kind != ColumnKind::SeveralNumbers || index >= firstRow.fields.size()) return 1;
  return std::max<std::size_t>(1, numberPieces(firstRow.fields[index]).size());
}

std::size_t countNumbers(const ColumnPlan& plan, const Record& firstRow) {
  std::size_t count = 0;
  for (const std::size_t i : plan.numberColumns) count += numbersIn(plan.columns[i], i, firstRow);
  return count;
}

}  // namespace

bool isHeader(const Record& record) {
  // A record without fields counts as a header too, because none_of is true for an empty range.
  return std::none_of(record.fields.begin(), record.fields.end(), [](std::string_view field) {
    return isWholeNumber(field) || looksLikeDate(field) || holdsSeveralNumbers(field);
  });
}

std::variant<ColumnPlan, std::string> chooseColumns(const Record* header, const Record& firstRow,
                                                    const ImportOptions& options) {
  ColumnPlan plan;
  plan.columns = columnsOf(header, firstRow);
  for (std::size_t i = 0; i < plan.columns.size(); ++i) {
    const ColumnKind kind = plan.columns[i].kind;
    // The first column of a kind is taken; later date or draw-number columns are left alone.
    if (kind == ColumnKind::Date && !plan.dateColumn) plan.dateColumn = i;
    if (kind == ColumnKind::DrawNumber && !plan.drawNumberColumn) plan.drawNumberColumn = i;
  }

  // An explicit list overrides the kinds, so a bonus column or one of kind Other can be taken as
  // numbers.
  if (options.columns) {
    auto chosen = namedColumns(*options.columns, plan.columns);
    if (auto* problem = std::get_if<std::string>(&chosen)) return std::move(*problem);
    plan.numberColumns = std::get<std::vector<std::size_t>>(std::move(chosen));
    // A column taken as numbers gives no date.
    if (plan.dateColumn && std::find(plan.numberColumns.begin(), plan.numberColumns.end(),
                                     *plan.dateColumn) != plan.numberColumns.end()) {
      plan.dateColumn.reset();
    }
  } else {
    // The drawn numbers, then (only to make up --numbers K) the bonus and extra columns.
    std::vector<std::size_t> candidates;
    // The outer loop puts all the drawn-number columns ahead of the extras, wherever they stand in
    // the file. With the columns Bonus, Ball 1, Ball 2 and --numbers 3, the candidates are 1, 2,
    // 0.
    for (const ColumnKind wanted : {ColumnKind::Number, ColumnKind::Extra}) {
      for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        const ColumnKind kind = plan.columns[i].kind;
        const bool isNumbers = kind == ColumnKind::Number || kind == ColumnKind::SeveralNumbers;
        if ((wanted == ColumnKind::Number && isNumbers) ||
            (wanted == ColumnKind::Extra && kind == ColumnKind::Extra && options.numbers)) {
          candidates.push_back(i);
        }
      }
    }
    std::size_t count = 0;
    for (const std::size_t i : candidates) {
      // Stops as soon as K numbers are reached: with six ball columns and a bonus, --numbers 6
      // leaves the bonus out and 7 takes it. One column may hold several numbers, so count can end
      // above K, while numbersPerDrawing below is still K.
      if (options.numbers && count >= static_cast<std::size_t>(*options.numbers)) break;
      plan.numberColumns.push_back(i);
      count += numbersIn(plan.columns[i], i, firstRow);
    }
    if (plan.numberColumns.empty()) {
      return std::string(
          "no column names the drawn numbers (such as 'Ball 1', 'num1' or 'Winning Numbers'): "
          "name them with --columns");
    }
    if (options.numbers && count < static_cast<std::size_t>(*options.numbers)) {
      return "--numbers " + std::to_string(*options.numbers) + ": the file has only " +
             std::to_string(count) + " numbers a drawing";
    }
  }
  plan.numbersPerDrawing =
      options.numbers ? static_cast<std::size_t>(*options.numbers) : countNumbers(plan, firstRow);
  return plan;
}

}  // namespace drawimport
