// The dates of results files, and the column's choice between month-first and day-first.

#include "DateReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawimport {
namespace {

// The order given matters just for slashed dates with the year last; the other cases carry one
// because readDate needs it.
TEST(DateReader, ReadsEachFormAndRefusesImpossibleDays) {
  struct Case {
    std::string text;
    SlashOrder order;
    std::string iso;  // empty: no date
  };
  // "1/2/2024" stands here under both orders with two different results. "31/01/2024" read
  // month-first is refused, as there is no month 31, rather than turned round. 2024 and 1900 cover
  // both sides of the leap-year rule.
  for (const Case& c : std::vector<Case>{
           {"2024-01-31", SlashOrder::MonthFirst, "2024-01-31"},
           {"2024-1-5T20:00:00.000", SlashOrder::MonthFirst, "2024-01-05"},
           {"2024/01/31", SlashOrder::DayFirst, "2024-01-31"},
           {"01/31/2024", SlashOrder::MonthFirst, "2024-01-31"},
           {"1/2/2024 11:00 PM", SlashOrder::MonthFirst, "2024-01-02"},
           {"1/2/2024", SlashOrder::DayFirst, "2024-02-01"},
           {"31.01.2024", SlashOrder::MonthFirst, "2024-01-31"},
           {"31-Jan-2024", SlashOrder::MonthFirst, "2024-01-31"},
           {"1-september-2024", SlashOrder::MonthFirst, "2024-09-01"},
           {"2024-02-29", SlashOrder::MonthFirst, "2024-02-29"},
           {"2023-02-29", SlashOrder::MonthFirst, ""},
           {"1900-02-29", SlashOrder::MonthFirst, ""},
           {"2024-13-01", SlashOrder::MonthFirst, ""},
           {"31/01/2024", SlashOrder::MonthFirst, ""},
           {"24-01-31", SlashOrder::MonthFirst, ""},
           {"31-Jab-2024", SlashOrder::MonthFirst, ""},
           {"2024-01-31-1", SlashOrder::MonthFirst, ""},
           {"", SlashOrder::MonthFirst, ""},
       }) {
    const auto date = readDate(c.text, c.order);
    // No date becomes an empty string, so one comparison checks both the dates read and the
    // refusals.
    EXPECT_EQ(date ? date->iso() : "", c.iso) << c.text;
  }
}

TEST(DateReader, TheColumnsValuesTellTheSlashOrder) {
  EXPECT_EQ(slashOrderOf({"01/02/2024", "01/13/2024"}), SlashOrder::MonthFirst);
  EXPECT_EQ(slashOrderOf({"01/02/2024", "13/01/2024"}), SlashOrder::DayFirst);
  // "2024-31-31" has no slashes, so its 31s must not count as evidence, and the column falls back
  // to month-first.
  EXPECT_EQ(slashOrderOf({"01/02/2024", "2024-31-31"}), SlashOrder::MonthFirst);
  // One value shows each order, so no single order can read the column.
  EXPECT_EQ(slashOrderOf({"13/01/2024", "01/13/2024"}), std::nullopt);
}

}  // namespace
}  // namespace drawimport
