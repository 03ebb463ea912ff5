/*
 * Redraws an entry cell by cell from remembered places, each corrected by the scrolls since it was
 * taken. Known cells are rewritten where they now stand; new ones are printed after their
 * predecessor and recorded. The stored length then places the cursor.
 */
#include "console/input/EntryEcho.h"

#include <algorithm>

namespace console {

EntryEcho::EntryEcho(Screen& screen)
    : screen_(screen), start_{screen.cursorRow(), screen.cursorColumn(), screen.scrollCount()} {}

EntryEcho::Place EntryEcho::now(const Place& place) const {
  if (place.row == kRows) {
    return place;  // row 25 never scrolls
  }
  // A cell taken at row 24 with scroll count 5 is at row 22 once the count is 7; below 1 it has
  // left the screen.
  const auto moved = static_cast<int>(screen_.scrollCount() - place.scrolls);
  return {place.row - moved, place.column, screen_.scrollCount()};
}

void EntryEcho::moveAfter(std::size_t characters) {
  if (characters == 0) {
    const Place start = now(start_);
    screen_.setCursor(start.row, start.column);
    return;
  }
  const Place last = now(cells_[characters - 1]);
  screen_.setCursor(last.row, last.column + 1);  // column 81: the wrap is pending
}

void EntryEcho::show(const std::string& text, std::size_t position) {
  const std::size_t extent = std::max(text.size(), cells_.size());
  for (std::size_t i = 0; i < extent; ++i) {
    const auto ch = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    if (i < cells_.size()) {
      const Place cell = now(cells_[i]);
      if (cell.row >= 1) {
        screen_.setCursor(cell.row, cell.column);
        screen_.putChar(ch);
      }
    } else {
      moveAfter(i);
      screen_.putChar(ch);
      // Recorded after printing, so a wrap or scroll made by putChar is already counted.
      cells_.push_back({screen_.cursorRow(), screen_.cursorColumn() - 1, screen_.scrollCount()});
    }
  }
  length_ = text.size();
  if (position < length_) {
    const Place cell = now(cells_[position]);
    screen_.setCursor(cell.row, cell.column);
  } else {
    moveAfter(length_);
  }
}

void EntryEcho::moveToEnd() { moveAfter(length_); }

}  // namespace console
