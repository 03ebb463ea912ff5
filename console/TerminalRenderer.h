#pragma once
// Turns the screen model into ECMA-48 output for a real terminal, drawn on its top-left 80x25
// area: a shadow copy of what the terminal shows is kept, and each frame sends only the cells
// that differ from it. Scrolls of rows 1-24 since the last frame are replayed with the
// terminal's own scrolling inside a scroll region, so a long report costs a line per line.
//
// Invariants: outside frame() the terminal has no scroll region set, and the shadow matches the
// terminal wherever it is known; cells the terminal filled itself (rows scrolled in, cleared)
// are unknown and get drawn explicitly, so colours never depend on the terminal's own erase.

#include <array>
#include <cstdint>
#include <string>

#include "console/Screen.h"

namespace console {

class TerminalRenderer {
 public:
  // The output that brings the terminal from the last frame to `screen`; empty when the
  // terminal already shows it, cursor included.
  std::string frame(const Screen& screen);
  // The terminal's content is unknown (first frame, resumed, resized): the next frame clears
  // the terminal and draws every cell.
  void invalidate() { valid_ = false; }

  // Ends the program's use of the terminal: the pen reset, the cursor shown on column 1 of the
  // row below the last non-blank row (a new line at the bottom scrolls the terminal).
  static std::string farewell(const Screen& screen);
  // The pen of a colour pair: foreground 0-15 and background 0-7 of the text-mode palette.
  static std::string sgr(Colors colors);

 private:
  void scroll(std::string& out, int count);
  void moveTo(std::string& out, int row, int column);

  std::array<Row, kRows> shown_{};
  bool valid_ = false;
  std::uint64_t scrolls_ = 0;
  std::uint64_t clears_ = 0;
  Colors pen_{};
  bool penKnown_ = false;
  // Where the terminal's cursor is; row 0 when unknown (after column 80 it may wrap).
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
};

// The last row with a visible cell (not a blank on black), 0 when the screen is empty.
int lastNonBlankRow(const Screen& screen);

}  // namespace console
