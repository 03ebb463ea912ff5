#pragma once
// The numbers of one field: a drawn number 0..32767 in decimal digits, or a field of several
// ("11 21 27 36 62 24", "1-2-3") split into its pieces.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ResultsImport.h"

namespace drawimport {

// The number of a field, or why it is none, said of the field as the user wrote it.
std::variant<int, std::string> readNumber(std::string_view field);

// The usual field, one to five digits up to kLargestNumber, read inline; -1 for any other, which
// readNumber then judges.
inline int smallNumber(std::string_view field) {
  if (field.empty() || field.size() > 5) return -1;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= kLargestNumber ? value : -1;
}

// The pieces of a field of several numbers; the field itself when it is one.
std::vector<std::string_view> numberPieces(std::string_view field);

// Whether the field holds two or more numbers in digits and is no date.
bool holdsSeveralNumbers(std::string_view field);

bool isWholeNumber(std::string_view field);

// The text in single quotes, as the report and the refusals name fields and columns.
std::string quoted(std::string_view text);

}  // namespace drawimport
