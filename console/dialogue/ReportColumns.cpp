/*
 * Walks the items in list order, tabbing before each print, and lets the item's index decide
 * whether the line ends.
 */
#include "console/dialogue/ReportColumns.h"

#include "console/dialogue/Console.h"

namespace console {
namespace {

// Of three items, 0 and 1 stay and 2 ends the line; an empty list prints nothing, not even a new
// line.
PrintEnd endFor(std::size_t index, std::size_t count) {
  return index + 1 == count ? PrintEnd::NewLine : PrintEnd::Stay;
}

}  // namespace

void printColumns(Console& console, std::initializer_list<ColumnText> texts) {
  std::size_t index = 0;
  for (const ColumnText& item : texts) {
    console.tabTo(item.column);
    console.printText(item.text, endFor(index++, texts.size()));
  }
}

void printColumns(Console& console, std::initializer_list<ColumnNumber> numbers) {
  std::size_t index = 0;
  for (const ColumnNumber& item : numbers) {
    console.tabTo(item.column);
    console.printNumber(item.value, endFor(index++, numbers.size()));
  }
}

}  // namespace console
