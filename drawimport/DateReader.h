#pragma once
// The dates of a results file: ISO 2024-01-31 (a time after it ignored), US 01/31/2024,
// day-first 31.01.2024 and 31/01/2024, and 31-Jan-2024. Whether a slashed date is month- or
// day-first is a matter of the whole column: a first part above 12 makes it day-first, a
// second part above 12 month-first; a column with neither reads month-first.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawimport {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;

  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
  auto operator<=>(const Date&) const = default;
  [[nodiscard]] std::string iso() const;

  // The date as one number that orders as the dates do (20240131), for a row to hold and
  // compare cheaply; never 0, which stands for no date.
  [[nodiscard]] int key() const { return (year * 100 + month) * 100 + day; }
  static Date fromKey(int key) { return {key / 10000, key / 100 % 100, key % 100}; }
};

enum class SlashOrder { MonthFirst, DayFirst };

// Whether the text has the shape of a date of any of the forms (the values checked too).
bool looksLikeDate(std::string_view text);

// The slash order that the column's values show; none when they show both.
std::optional<SlashOrder> slashOrderOf(const std::vector<std::string_view>& values);

std::optional<Date> readDate(std::string_view text, SlashOrder slashOrder);

}  // namespace drawimport
