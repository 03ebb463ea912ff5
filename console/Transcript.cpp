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

void Transcript::rowScrolledOff(const Row& row) {
  text_ += rowToUtf8(row);
  text_ += '\n';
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
    text_ += rowToUtf8(screen.row(row));
    text_ += '\n';
  }
}

std::string Transcript::takeText() { return std::exchange(text_, {}); }

}  // namespace console
