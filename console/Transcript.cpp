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

void Transcript::appendScreen(const Screen& screen) {
  std::string lines;
  for (int row = 1; row <= kRows; ++row) {
    const std::string line = rowToUtf8(screen.row(row));
    if (!line.empty()) {
      text_ += lines;  // the empty rows before this one
      lines.clear();
      text_ += line;
      text_ += '\n';
    } else {
      lines += '\n';
    }
  }
}

std::string Transcript::takeText() { return std::exchange(text_, {}); }

}  // namespace console
