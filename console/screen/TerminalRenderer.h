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
// it is drawn again below. Redraws of an unknown terminal (the first frame, and after a resize
// or a continue) overwrite it in place, so they add nothing to its history.
//
// Nothing is painted outside the 80x25 area: blanks are erased by a count of characters (ECH),
// never to the end of the line, and rows fed in below row 25 or on a terminal wider than 80
// columns come in the terminal's own colours. A redraw of an unknown terminal erases what lies
// outside the area in those colours too.
//
// The glyphs go out in UTF-8, or through a GlyphSet for a terminal whose character set is
// another; each frame then leaves the terminal's line-drawing set as it found it (not in use),
// so that nothing written between frames is drawn in it.
//
// Invariants: the shadow matches the terminal wherever it is known, over its whole height. On a
// monochrome terminal the shadow holds the colours as shown: the terminal's defaults, or reverse
// video for a cell on a background other than black.

#include <optional>
#include <string>
#include <vector>

#include "console/screen/GlyphSet.h"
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
  // in place, and erases the rest of the terminal in its own colours.
  void invalidate() { valid_ = false; }
  // The terminal's size (at least 80x25 when drawn on); its last row is where rows are pushed
  // out, and what lies right of column 80 and below row 25 is never painted.
  void setTerminalSize(int rows, int columns);
  // Cells on a background other than black are drawn in reverse video, all others in the
  // terminal's own colours: for a terminal without colours, or a user who wants none.
  void setMonochrome(bool monochrome) { monochrome_ = monochrome; }
  // The glyphs in the terminal's own character set and line-drawing set instead of UTF-8.
  void useGlyphs(GlyphSet glyphs) { glyphs_ = std::move(glyphs); }
  // The cursor hidden on row 1, column 1 from the next frame on, instead of shown where the
  // screen has it.
  void parkCursor(bool parked) { cursorParked_ = parked; }
  // How many rows wait for the scrollback.
  [[nodiscard]] std::size_t pendingRows() const { return leaving_.size(); }

  // Line feeds at the last of the terminal's `terminalRows` rows that push its first
  // `rowsInUse` rows (what the shell showed up to its cursor) into the scrollback, the rows fed
  // in taking the terminal's own colours. What shows on the terminal is unknown afterwards.
  static std::string takeOver(int rowsInUse, int terminalRows);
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
  void appendGlyph(std::string& out, std::uint8_t ch);
  void moveTo(std::string& out, int row, int column);
  void forget();
  void eraseOutsideTheScreen(std::string& out);
  // Colours and rows as the terminal shows them: on a monochrome terminal, in its two pens.
  [[nodiscard]] Colors asShown(Colors colors) const;
  [[nodiscard]] const Row& asShown(const Row& row, Row& scratch) const;

  [[nodiscard]] int terminalRows() const { return static_cast<int>(shown_.size()); }

  // What the terminal shows, its rows below the screen's 25 included.
  std::vector<Row> shown_ = std::vector<Row>(kRows);
  std::vector<Row> leaving_;
  int terminalColumns_ = kColumns;
  bool monochrome_ = false;
  std::optional<GlyphSet> glyphs_;  // none: UTF-8
  bool cursorParked_ = false;
  std::optional<bool> cursorShown_;  // none when unknown
  bool lineDrawingStarted_ = false;
  bool inLineDrawing_ = false;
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
