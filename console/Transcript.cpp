/*
 * Rows become text when they scroll off, when the screen is cleared or ends, or early, up to the
 * cursor. What was last written for each screen position is remembered and shifts with the
 * scrolling, so an unchanged row is not written twice.
 */
#include "console/Transcript.h"

#include <utility>

#include "console/Cp437.h"

namespace console {

std::string rowToUtf8(const Row& row) {
  std::string text;
  std::size_t kept = 0;  // the length up to the last visible glyph
  for (const Cell& cell : row) {
    const char32_t glyph = cp437ToUnicode(cell.ch);
    appendUtf8(text, glyph);
    if (glyph != U' ' && glyph != U'\u00A0') {
      kept = text.size();
    }
  }
  text.resize(kept);
  return text;
}

void Transcript::appendRow(const Row& row, int screenRow) {
  auto& written = written_[static_cast<std::size_t>(screenRow - 1)];
  // A position with nothing remembered equals no row, so even an empty row gets its line. A row
  // changed since it was written is written again whole.
  if (written == row) return;
  text_ += rowToUtf8(row);
  text_ += '\n';
  written = row;
}

void Transcript::rowScrolledOff(const Row& row) {
  appendRow(row, 1);
  // The remembered rows move up with the screen, and the fresh bottom row starts as unwritten.
  std::move(written_.begin() + 1, written_.begin() + kScrollRows, written_.begin());
  written_[kScrollRows - 1].reset();
}

int lastRowWithText(const Screen& screen) {
  for (int row = kRows; row >= 1; --row) {
    if (!rowToUtf8(screen.row(row)).empty()) return row;
  }
  return 0;
}

void Transcript::appendScreen(const Screen& screen) {
  const int last = lastRowWithText(screen);
  for (int row = 1; row <= last; ++row) {
    appendRow(screen.row(row), row);
  }
  written_.fill(std::nullopt);  // the screen is cleared or ends
}

void Transcript::appendUpToCursor(const Screen& screen) {
  for (int row = 1; row <= screen.cursorRow(); ++row) {
    appendRow(screen.row(row), row);
  }
}

std::string Transcript::takeText() { return std::exchange(text_, {}); }

}  // namespace console
