/*
 * Reads the screen model back as text, building the whole-screen form from the single-row form, so
 * both drop trailing blanks alike.
 */
#include "tests/support/ScreenText.h"

#include "console/base/Cp437.h"

namespace console::testing {

std::string rowUtf8(const Screen& screen, int row) {
  std::string text;
  for (const Cell& cell : screen.row(row)) {
    appendUtf8(text, cp437ToUnicode(cell.ch));
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::string screenUtf8(const Screen& screen) {
  std::string text;
  int lastRow = 0;
  // Blank rows above the last filled one stay: text on rows 1 and 3 only gives "a\n\nb".
  for (int row = 1; row <= kRows; ++row) {
    if (!rowUtf8(screen, row).empty()) {
      lastRow = row;
    }
  }
  for (int row = 1; row <= lastRow; ++row) {
    text += rowUtf8(screen, row);
    if (row < lastRow) {
      text += '\n';
    }
  }
  return text;
}

std::string textAt(const Screen& screen, int row, int column, int length) {
  // Columns count from 1, so column 1 is offset 0.
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
}

}  // namespace console::testing
