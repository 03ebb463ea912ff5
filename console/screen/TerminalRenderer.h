#pragma once
// Turns the screen model into ECMA-48 output for a real terminal, drawn on its top-left 80x25
// area: a shadow copy of what the terminal shows is kept, and each frame sends only the cells
// that differ from it.
//
// Every row that leaves the screen (scrolled off the top of rows 1-24, or on a screen about to
// be cleared) goes to the terminal's own scrollback, in order, however many left between two
// frames: rows are drawn at the top of the terminal and pushed out by line feeds at its last row
// with no scroll region (terminals keep only rows that leave a whole-screen scroll). Rows that
// the terminal already shows in place cost one line feed. Row 25 is never pushed by a scroll;
// it is drawn again below. Redraws of an unknown terminal overwrite it in place, so they add
// nothing to its history.
//
// Invariants: the shadow matches the terminal wherever it is known, over its whole height. Blank
// runs at a row's end are erased with the pen of their background (terminals erase in the current
// background colour).

#include <string>
#include <vector>

#include "console/screen/Screen.h"

namespace console {

class TerminalRenderer : public ScreenObserver {
 public:
  // The rows that leave the screen are kept for the next frame.
  void rowScrolledOff(const Row& row) override;
  void aboutToClear(const Screen& screen) override;

  // The output that brings the terminal from the last frame to `screen`, with the rows that
  // left it since pushed to the scrollback; empty when the terminal already shows it all.
  std::string frame(const Screen& screen);
  // The terminal's content is unknown (resumed, resized): the next frame draws every cell,
  // in place.
  void invalidate() { valid_ = false; }
  // The terminal's height in rows (25 or more); its last row is where rows are pushed out.
  void setTerminalRows(int rows);
  // How many rows wait for the scrollback.
  [[nodiscard]] std::size_t pendingRows() const { return leaving_.size(); }

  // Ends the program's use of the terminal: the pen reset, the cursor shown on column 1 of the
  // row below the last non-blank row (a new line at the bottom scrolls the terminal).
  static std::string farewell(const Screen& screen);
  // The pen of a colour pair: foreground 0-15 and background 0-7 of the text-mode palette.
  static std::string sgr(Colors colors);

 private:
  void pushLeavingRows(std::string& out);
  void pushOut(std::string& out, int count);
  void drawRow(std::string& out, int row, const Row& cells);
  // Writes the unchanged cells before `column` again when that is shorter than a jump.
  void rewriteGap(std::string& out, int row, int column, const Row& cells);
  void setPen(std::string& out, Colors colors);
  void moveTo(std::string& out, int row, int column);
  void forget();

  [[nodiscard]] int terminalRows() const { return static_cast<int>(shown_.size()); }

  // What the terminal shows, its rows below the screen's 25 included.
  std::vector<Row> shown_ = std::vector<Row>(kRows);
  std::vector<Row> leaving_;
  bool started_ = false;
  bool valid_ = false;
  Colors pen_{};
  bool penKnown_ = false;
  // Where the terminal's cursor is; row 0 when unknown (after column 80 it may wrap).
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
};

// The last row with a visible cell (not a blank on black), 0 when the screen is empty.
int lastNonBlankRow(const Screen& screen);

}  // namespace console
