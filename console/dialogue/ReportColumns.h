#pragma once
// A report line in columns: each text or number tabbed to its column, the last one ending the
// line.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace console {

class Console;

struct ColumnText {
  int column;
  std::string_view text;
};

struct ColumnNumber {
  int column;
  std::int16_t value;
};

void printColumns(Console& console, std::initializer_list<ColumnText> texts);
void printColumns(Console& console, std::initializer_list<ColumnNumber> numbers);

}  // namespace console
