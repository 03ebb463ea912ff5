/*
 * Gathers screen rows as UTF-8 lines in `text_` until takeText hands them over. Scrolled rows,
 * whole screens and rows up to the cursor all pass through appendRow, which skips a row that
 * `written_` already holds unchanged. `written_` outlives takeText, so a row handed over earlier
 * is not repeated.
 */
#include "console/screen/Transcript.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "console/base/Cp437.h"

namespace console {

void appendRowUtf8(std::string& out, const Row& row) {
  std::size_t kept = row.size();  // the length up to the last visible glyph
  while (kept > 0 && showsBlank(row[kept - 1].ch)) {
    --kept;
  }
  std::array<std::uint8_t, kColumns> bytes{};
  for (std::size_t i = 0; i < kept; ++i) {
    bytes[i] = row[i].ch;
  }
  appendCp437AsUtf8(out, std::span<const std::uint8_t>(bytes).first(kept));
}

std::string rowToUtf8(const Row& row) {
  std::string text;
  appendRowUtf8(text, row);
  return text;
}

std::optional<Row>& Transcript::writtenAt(int screenRow) {
  // With `scrollTop_` at 3, row 22 is slot (3 + 21) % 24 = 0; row 25 keeps slot 24, outside the
  // ring.
  const int slot =
      screenRow > kScrollRows ? screenRow - 1 : (scrollTop_ + screenRow - 1) % kScrollRows;
  return written_[static_cast<std::size_t>(slot)];
}

void Transcript::appendRow(const Row& row, int screenRow) {
  auto& written = writtenAt(screenRow);
  // An empty slot equals no row, so even a blank row is written once, as an empty line.
  if (written == row) return;
  appendRowUtf8(text_, row);
  text_ += '\n';
  written = row;
}

void Transcript::rowScrolledOff(const Row& row) {
  // Must come before `scrollTop_` moves, while row 1 still maps to the leaving row's slot.
  appendRow(row, 1);
  // Row 1's slot becomes the new, empty row 24.
  writtenAt(1).reset();
  scrollTop_ = (scrollTop_ + 1) % kScrollRows;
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
  // Unlike in appendScreen, trailing empty rows are written too.
  for (int row = 1; row <= screen.cursorRow(); ++row) {
    appendRow(screen.row(row), row);
  }
}

std::string Transcript::takeText() { return std::exchange(text_, {}); }

}  // namespace console
