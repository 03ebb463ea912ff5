/*
 * Each frame is a diff: cells of the screen model are compared with the shadow grid, and text,
 * colour and cursor codes go out only where the two differ. Scrolling comes first, because it
 * shifts the shadow as well as the terminal and so leaves fewer differences for the cell loop. Pen
 * and cursor position are remembered between frames to leave out redundant codes. The returned
 * bytes must therefore reach the terminal complete and in order, or the shadow no longer describes
 * it.
 */
#include "console/TerminalRenderer.h"

#include <algorithm>

#include "console/Cp437.h"

namespace console {
namespace {

// A cell no screen holds (foregrounds stop at 15): marks shadow cells the terminal drew itself.
constexpr Cell kUnknown{0, Colors{0xFF, 0xFF}};

// The text-mode palette is blue-green-red ordered; ECMA-48's colours are red-green-blue.
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

bool isBlank(const Cell& cell) {
  // The foreground is ignored because a blank shows none of it, while a blank on a coloured
  // background counts as visible.
  const char32_t glyph = cp437ToUnicode(cell.ch);
  return (glyph == U' ' || glyph == U'\u00A0') && cell.colors.background == 0;
}

std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

int lastNonBlankRow(const Screen& screen) {
  for (int row = kRows; row >= 1; --row) {
    const Row& cells = screen.row(row);
    if (!std::all_of(cells.begin(), cells.end(), isBlank)) {
      return row;
    }
  }
  return 0;
}

std::string TerminalRenderer::sgr(Colors colors) {
  const int foreground = colors.foreground & 15;
  // Foreground 9 on background 1 gives 90 + 4 = 94 and 40 + 4 = 44, so the sequence ends in
  // "0;94;44m".
  const int foregroundCode =
      foreground < 8 ? 30 + kAnsiColor[foreground] : 90 + kAnsiColor[foreground - 8];
  const int backgroundCode = 40 + kAnsiColor[colors.background & 7];
  return "\x1b[0;" + std::to_string(foregroundCode) + ';' + std::to_string(backgroundCode) + 'm';
}

std::string TerminalRenderer::farewell(const Screen& screen) {
  std::string out = "\x1b[0m";
  const int last = lastNonBlankRow(screen);
  if (last == 0) {
    out += "\x1b[H";
  } else {
    out += cursorPosition(last, 1);
    out += "\r\n";
  }
  out += kShowCursor;
  return out;
}

void TerminalRenderer::moveTo(std::string& out, int row, int column) {
  // An unknown cursor has row 0, which matches no real row, so a position is then sent.
  if (row != cursorRow_ || column != cursorColumn_) {
    out += cursorPosition(row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
  }
}

void TerminalRenderer::scroll(std::string& out, int count) {
  // Line feeds at the bottom of the region move rows 1-24 up; row 25 stays where it is.
  out += "\x1b[1;24r";
  out += cursorPosition(kScrollRows, 1);
  out.append(static_cast<std::size_t>(count), '\n');
  out += "\x1b[r";  // the reset homes the cursor
  cursorRow_ = 1;
  cursorColumn_ = 1;
  // With a count of 2, shadow rows 3 to 24 become rows 1 to 22, and rows 23 and 24 turn unknown so
  // that the cell loop draws them.
  std::move(shown_.begin() + count, shown_.begin() + kScrollRows, shown_.begin());
  for (int row = kScrollRows - count; row < kScrollRows; ++row) {
    shown_[row].fill(kUnknown);
  }
}

std::string TerminalRenderer::frame(const Screen& screen) {
  std::string out;
  if (!valid_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    for (Row& row : shown_) {
      row.fill(kUnknown);
    }
    penKnown_ = false;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    valid_ = true;
  } else if (screen.clearCount() == clears_) {
    const std::uint64_t scrolled = screen.scrollCount() - scrolls_;
    // A scroll of all 24 rows or more leaves nothing to reuse, so the cell loop redraws what
    // differs; the same holds after a clear.
    if (scrolled >= 1 && scrolled < static_cast<std::uint64_t>(kScrollRows)) {
      scroll(out, static_cast<int>(scrolled));
    }
  }
  scrolls_ = screen.scrollCount();
  clears_ = screen.clearCount();

  bool drawn = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      Cell& shown = shown_[row - 1][column - 1];
      if (cell == shown) {
        continue;
      }
      if (!drawn) {
        out += kHideCursor;
        drawn = true;
      }
      moveTo(out, row, column);
      if (!penKnown_ || pen_ != cell.colors) {
        out += sgr(cell.colors);
        pen_ = cell.colors;
        penKnown_ = true;
      }
      appendUtf8(out, cp437ToUnicode(cell.ch));
      shown = cell;
      // After the last column a terminal exactly 80 wide holds a pending wrap.
      cursorColumn_ = column == kColumns ? 0 : column + 1;
      if (column == kColumns) {
        cursorRow_ = 0;
      }
    }
  }

  // This runs even when no cell changed, so a bare cursor move still gets through. The model's
  // column can lie past the last one and is clamped.
  moveTo(out, screen.cursorRow(), std::min(screen.cursorColumn(), kColumns));
  if (drawn) {
    out += kShowCursor;
  }
  return out;
}

}  // namespace console
