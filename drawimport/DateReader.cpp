/*
 * Reads a date by trying the known forms one after another until one fits. Each form is cut into
 * three parts at its mark, the parts become numbers, and validDate checks them against the
 * calendar; a failure at any step travels on as an empty optional. The order of month and day in a
 * slashed date can't be told from one value, so slashOrderOf looks through a column's values first
 * and its answer is passed to readDate.
 */
#include "DateReader.h"

#include <array>
#include <cctype>

namespace drawimport {
namespace {

// Splits "31/01/2024" at one kind of mark into exactly three parts.
struct Parts {
  // Views into the text that was split, so they are valid only as long as that text is.
  std::string_view first, second, third;
};

std::optional<Parts> threeParts(std::string_view text, char mark) {
  const std::size_t one = text.find(mark);
  if (one == std::string_view::npos) return std::nullopt;
  const std::size_t two = text.find(mark, one + 1);
  // A third mark means this isn't a date of three parts: "2024-01-31-1" is refused. Empty parts do
  // get through and are refused later by digits, which is asked for at least one character.
  if (two == std::string_view::npos || text.find(mark, two + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  // In "31/01/2024" the marks are at 2 and 5, so the second part is the 5 - 2 - 1 = 2 characters
  // from 3 on.
  return Parts{text.substr(0, one), text.substr(one + 1, two - one - 1), text.substr(two + 1)};
}

// The value of 1 to maxDigits decimal digits.
std::optional<int> digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
  // The length check also guards the sum against overflow, as the callers ask for four digits at
  // most. A minimum of 4 is how a year such as "24" is refused.
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Takes optionals so that callers can hand over what digits and monthByName return without
// checking it themselves.
std::optional<Date> validDate(std::optional<int> year, std::optional<int> month,
                              std::optional<int> day) {
  if (!year || !month || !day) return std::nullopt;
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const auto monthIndex = static_cast<std::size_t>(*month - 1);
  // The month was checked above, so the index is from 0 to 11. February 2024 gets 28 + 1 = 29
  // days, February 1900 stays at 28.
  const int longest = kDays.at(monthIndex) + (*month == 2 && isLeapYear(*year) ? 1 : 0);
  if (*day > longest) return std::nullopt;
  return Date{*year, *month, *day};
}

// The first three letters decide and the rest need only be letters, so "Sep", "sept" and
// "september" all give 9.
std::optional<int> monthByName(std::string_view name) {
  constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};
  if (name.size() < 3) return std::nullopt;
  std::string lower;
  for (const char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (lower.starts_with(kMonths.at(i))) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// The ISO date at the start; a time may follow after a T or a blank.
std::optional<Date> isoDate(std::string_view text) {
  // The common shape, 2024-01-31 alone, read without a search; anything else the long way.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    // A failure here isn't final: "2024-01-5T" also has ten characters with dashes in these
    // places, and is read by the longer way below.
    if (auto date = validDate(digits(text.substr(0, 4), 4, 4), digits(text.substr(5, 2), 2, 2),
                              digits(text.substr(8, 2), 2, 2))) {
      return date;
    }
  }
  // This shortens the function's own view; the caller's text stays whole for the other forms.
  const std::size_t time = text.find_first_of("T ");
  if (time != std::string_view::npos) text = text.substr(0, time);
  const auto parts = threeParts(text, '-');
  // The four-digit first part keeps out 31-Jan-2024, which uses the same mark.
  if (!parts || parts->first.size() != 4) return std::nullopt;
  return validDate(digits(parts->first, 4, 4), digits(parts->second, 1, 2),
                   digits(parts->third, 1, 2));
}

// The middle part has to be letters, so "31-01-2024" is not read by this form. No time may follow
// the year.
std::optional<Date> namedMonthDate(std::string_view text) {
  const auto parts = threeParts(text, '-');
  if (!parts) return std::nullopt;
  return validDate(digits(parts->third, 4, 4), monthByName(parts->second),
                   digits(parts->first, 1, 2));
}

std::optional<Date> dottedDate(std::string_view text) {
  const auto parts = threeParts(text, '.');
  if (!parts) return std::nullopt;
  return validDate(digits(parts->third, 4, 4), digits(parts->second, 1, 2),
                   digits(parts->first, 1, 2));
}

std::optional<Date> slashedDate(std::string_view text, SlashOrder order) {
  const std::size_t time = text.find(' ');
  if (time != std::string_view::npos) text = text.substr(0, time);
  const auto parts = threeParts(text, '/');
  if (!parts) return std::nullopt;
  if (parts->first.size() == 4) {  // 2024/01/31
    return validDate(digits(parts->first, 4, 4), digits(parts->second, 1, 2),
                     digits(parts->third, 1, 2));
  }
  // The order matters only when the year comes last: "1/2/2024" is 2 January month-first and 1
  // February day-first.
  const std::string_view month = order == SlashOrder::MonthFirst ? parts->first : parts->second;
  const std::string_view day = order == SlashOrder::MonthFirst ? parts->second : parts->first;
  return validDate(digits(parts->third, 4, 4), digits(month, 1, 2), digits(day, 1, 2));
}

}  // namespace

std::string Date::iso() const {
  std::string text = std::to_string(year);
  for (const int part : {month, day}) {
    text.push_back('-');
    if (part < 10) text.push_back('0');
    text += std::to_string(part);
  }
  return text;
}

bool looksLikeDate(std::string_view text) {
  // A single value doesn't tell its order, so either will do: "31/01/2024" is a date only when
  // read day-first.
  return readDate(text, SlashOrder::MonthFirst) || readDate(text, SlashOrder::DayFirst);
}

std::optional<SlashOrder> slashOrderOf(const std::vector<std::string_view>& values) {
  bool dayFirst = false;
  bool monthFirst = false;
  for (const std::string_view value : values) {
    const auto parts = threeParts(value.substr(0, value.find(' ')), '/');
    // Values that aren't slashed, or that start with the year, say nothing about the order and are
    // passed over.
    if (!parts || parts->first.size() == 4) continue;
    // A part that isn't a number counts as 0 and so gives no evidence. "13/01/2024" shows
    // day-first, "01/13/2024" month-first.
    if (digits(parts->first, 1, 2).value_or(0) > 12) dayFirst = true;
    if (digits(parts->second, 1, 2).value_or(0) > 12) monthFirst = true;
  }
  if (dayFirst && monthFirst) return std::nullopt;
  return dayFirst ? SlashOrder::DayFirst : SlashOrder::MonthFirst;
}

std::optional<Date> readDate(std::string_view text, SlashOrder slashOrder) {
  if (auto date = isoDate(text)) return date;
  if (auto date = slashedDate(text, slashOrder)) return date;
  if (auto date = dottedDate(text)) return date;
  return namedMonthDate(text);
}

}  // namespace drawimport
