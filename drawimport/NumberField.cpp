/*
 * Judges the text of a field as one number or as several, and words the refusal when it is none. A
 * single number goes first through the inline reader of the header, and what that turns down is
 * examined here to find the reason. Fields of several numbers are cut at blanks, hyphens, commas
 * and semicolons into views that last as long as the field's text.
 */
#include "NumberField.h"

#include "DateReader.h"
#include "ResultsImport.h"

namespace drawimport {
namespace {

bool isPieceMark(char c) { return c == ' ' || c == '\t' || c == '-' || c == ',' || c == ';'; }

}  // namespace

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result.push_back('\'');
  result.append(text);
  result.push_back('\'');
  return result;
}

bool isWholeNumber(std::string_view field) {
  if (field.empty()) return false;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::variant<int, std::string> readNumber(std::string_view field) {
  // Fields of more than five characters come past this line even when their value is small: 000012
  // is read below as 12.
  if (const int value = smallNumber(field); value >= 0) return value;
  if (field.empty()) return std::string("no number");
  if (!isWholeNumber(field)) {
    return quoted(field) + " is not a number";
  }
  int value = 0;
  for (const char c : field) {
    value = value * 10 + (c - '0');
    // Tested after every digit, so the value never grows far beyond the limit and a field of any
    // length cannot overflow the int.
    if (value > kLargestNumber) {
      return quoted(field) + " is above " + std::to_string(kLargestNumber);
    }
  }
  return value;
}

std::vector<std::string_view> numberPieces(std::string_view field) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < field.size()) {
    while (start < field.size() && isPieceMark(field[start])) ++start;
    std::size_t end = start;
    while (end < field.size() && !isPieceMark(field[end])) ++end;
    // Marks at the end of a field leave nothing behind them, and no empty piece is added: "1, 2, "
    // gives two.
    if (end > start) pieces.push_back(field.substr(start, end - start));
    start = end;
  }
  return pieces;
}

bool holdsSeveralNumbers(std::string_view field) {
  // Asked first, because a date such as 2024-01-05 would split into three whole numbers and pass
  // the tests below.
  if (looksLikeDate(field)) return false;
  const std::vector<std::string_view> pieces = numberPieces(field);
  if (pieces.size() < 2) return false;
  for (const std::string_view piece : pieces) {
    if (!isWholeNumber(piece)) return false;
  }
  return true;
}

}  // namespace drawimport
