/*
 * Keeps a grid of cells and a cursor, and turns each print into cell writes. Text, numbers and
 * tabs wrap through newLine(), which moves the cursor down or calls scrollUp(). Observers are
 * called before a clear or scroll overwrites cells, so they still read the old contents.
 */
#include "console/screen/Screen.h"

#include <algorithm>

#include "console/base/NumberText.h"

namespace console {

Screen::Screen() {
  for (auto& r : rows_) {
    r.fill(Cell{});
  }
  for (std::size_t r = 0; r < order_.size(); ++r) {
    order_[r] = static_cast<std::uint8_t>(r);
  }
}

void Screen::clear() {
  for (ScreenObserver* observer : observers_) {
    observer->aboutToClear(*this);
  }
  for (auto& r : rows_) {
    r.fill(Cell{' ', colors_});
  }
  row_ = 1;
  column_ = 1;
}

bool Screen::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    return false;
  }
  row_ = row;
  column_ = column;
  return true;
}

void Screen::setCursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns + 1);
}

void Screen::putChar(std::uint8_t ch) {
  if (column_ > kColumns) {
    newLine();
  }
  at(row_)[column_ - 1] = Cell{ch, colors_};
  ++column_;
}

void Screen::newLine() {
  column_ = 1;
  if (row_ == kRows) {
    // From row 25 the row becomes 24, which fails the test below, so the window scrolls and the
    // cursor ends on row 24.
    row_ = kScrollRows;  // row 25 is outside the scroll window
  }
  if (row_ < kScrollRows) {
    ++row_;
  } else {
    scrollUp();
  }
}

void Screen::scrollUp() {
  for (ScreenObserver* observer : observers_) {
    observer->rowScrolledOff(at(1));
  }
  // The storage of row 1 becomes row 24 and is blanked there; row 25's entry lies outside the
  // rotated range.
  std::rotate(order_.begin(), order_.begin() + 1, order_.begin() + kScrollRows);
  at(kScrollRows).fill(Cell{' ', colors_});
  ++scrollCount_;
}

void Screen::printText(std::string_view text, PrintEnd end) {
  // As putChar for each character, a row's worth at a time.
  while (!text.empty()) {
    if (column_ > kColumns) {
      newLine();
    }
    const int columnsLeft = kColumns - column_ + 1;
    const std::string_view run = text.substr(0, static_cast<std::size_t>(columnsLeft));
    Cell* const cells = at(row_).data() + (column_ - 1);
    const Colors colors = colors_;
    for (std::size_t i = 0; i < run.size(); ++i) {
      cells[i] = Cell{static_cast<std::uint8_t>(run[i]), colors};
    }
    column_ += static_cast<int>(run.size());
    text.remove_prefix(run.size());
  }
  if (end == PrintEnd::NewLine) {
    newLine();
  }
}

void Screen::printNumber(std::int16_t value, PrintEnd end) {
  const std::string text = formatNumber(value);
  const int columnsLeft = kColumns - column_ + 1;  // zero while a wrap is pending
  // At column 78 three columns are left, so a four-character number moves down; at column 1 a new
  // line would gain nothing.
  if (column_ > 1 && static_cast<int>(text.size()) > columnsLeft) {
    newLine();  // a number is never split across rows
  }
  printText(text, end);
}

void Screen::tabTo(int column) {
  // Columns past 80 wrap round: 81 gives 1 and 95 gives 15.
  const int target = column < 1 ? 1 : ((column - 1) % kColumns) + 1;
  if (column_ > target) {
    newLine();
  }
  // Blanks up to the target, as putChar(' ') would write them.
  Row& cells = at(row_);
  // A cursor past the target, pending wrap included, is back at column 1 by now, so this range is
  // never reversed.
  std::fill(cells.begin() + (column_ - 1), cells.begin() + (target - 1), Cell{' ', colors_});
  column_ = std::max(column_, target);
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& c : at(row)) {
    text.push_back(static_cast<char>(c.ch));
  }
  return text;
}

}  // namespace console
