#include "console/screen/TerminalRenderer.h"

#include <algorithm>

#include "console/base/Cp437.h"
#include "console/screen/Transcript.h"

namespace console {
namespace {

// A cell no screen holds (foregrounds stop at 15): marks shadow cells whose content is unknown.
constexpr Cell kUnknown{0, Colors{0xFF, 0xFF}};
// The terminal's own colours, as SGR 0 sets them: no screen holds them either.
constexpr Colors kTerminalColors{0xFE, 0xFE};
constexpr Cell kTerminalBlank{' ', kTerminalColors};

// The text-mode palette is blue-green-red ordered; ECMA-48's colours are red-green-blue.
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetPen = "\x1b[0m";
constexpr std::string_view kReversePen = "\x1b[0;7m";
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";
// A blank tail shorter than this is cheaper written out than erased.
constexpr int kShortestErase = 4;
// A gap of unchanged cells up to this long is cheaper written again than jumped over.
constexpr int kLongestRewrite = 6;
// A frame longer than this hides the cursor while it draws, so it is not seen running about.
constexpr std::size_t kLongestVisibleDraw = 160;

Row unknownRow() {
  Row row;
  row.fill(kUnknown);
  return row;
}

bool isBlankGlyph(const Cell& cell) {
  const char32_t glyph = cp437ToUnicode(cell.ch);
  return glyph == U' ' || glyph == U'\u00A0';
}

bool isBlank(const Cell& cell) { return isBlankGlyph(cell) && cell.colors.background == 0; }

// Blanks look alike whatever their foreground.
bool looksAlike(const Cell& a, const Cell& b) {
  if (isBlankGlyph(a) && isBlankGlyph(b)) return a.colors.background == b.colors.background;
  return a == b;
}

std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// Where the row's run of blanks on one background starts (kColumns when it ends in a glyph).
int blankTailStart(const Row& cells) {
  int start = kColumns;
  const std::uint8_t background = cells[kColumns - 1].colors.background;
  while (start > 0 && isBlankGlyph(cells[start - 1]) &&
         cells[start - 1].colors.background == background) {
    --start;
  }
  return start;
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
  const int foregroundCode =
      foreground < 8 ? 30 + kAnsiColor[foreground] : 90 + kAnsiColor[foreground - 8];
  const int backgroundCode = 40 + kAnsiColor[colors.background & 7];
  return "\x1b[0;" + std::to_string(foregroundCode) + ';' + std::to_string(backgroundCode) + 'm';
}

std::string TerminalRenderer::takeOver(int rowsInUse, int terminalRows) {
  std::string out(kResetPen);
  if (rowsInUse > 0) {
    out += cursorPosition(terminalRows, 1);
    out.append(static_cast<std::size_t>(rowsInUse), '\n');
  }
  return out;
}

std::string TerminalRenderer::farewell(const Screen& screen) {
  std::string out(kResetPen);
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

void TerminalRenderer::rowScrolledOff(const Row& row) { leaving_.push_back(row); }

void TerminalRenderer::aboutToClear(const Screen& screen) {
  // The same rows as a transcript keeps of a cleared screen, so both histories read alike.
  for (int row = 1; row <= lastRowWithText(screen); ++row) {
    leaving_.push_back(screen.row(row));
  }
}

void TerminalRenderer::moveTo(std::string& out, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (cursorRow_ != 0 && column == 1 && (row == cursorRow_ || row == cursorRow_ + 1)) {
    // Carriage return also ends a pending wrap; the line feed is above the last row, so it
    // never scrolls.
    out += row == cursorRow_ ? "\r" : "\r\n";
  } else if (row == cursorRow_ && column > cursorColumn_) {
    out += "\x1b[" + std::to_string(column - cursorColumn_) + 'C';
  } else {
    out += cursorPosition(row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::setPen(std::string& out, Colors colors) {
  if (penKnown_ && pen_ == colors) return;
  if (colors == kTerminalColors) {
    out += kResetPen;
  } else {
    out += monochrome_ ? std::string(kReversePen) : sgr(colors);
  }
  pen_ = colors;
  penKnown_ = true;
}

void TerminalRenderer::rewriteGap(std::string& out, int row, int column, const Row& cells) {
  if (row != cursorRow_ || column <= cursorColumn_ || column - cursorColumn_ > kLongestRewrite ||
      !penKnown_) {
    return;
  }
  const auto gap = cells.begin() + (cursorColumn_ - 1);
  const auto end = cells.begin() + (column - 1);
  if (!std::all_of(gap, end, [this](const Cell& cell) { return cell.colors == pen_; })) return;
  std::for_each(gap, end, [this, &out](const Cell& cell) { appendGlyph(out, cell.ch); });
  cursorColumn_ = column;
}

void TerminalRenderer::appendGlyph(std::string& out, std::uint8_t ch) {
  if (!glyphs_) {
    appendUtf8(out, cp437ToUnicode(ch));
    return;
  }
  const Glyph& glyph = glyphs_->glyphs[ch];
  if (glyph.lineDrawing && !lineDrawingStarted_) {
    out += glyphs_->start;
    lineDrawingStarted_ = true;
  }
  if (glyph.lineDrawing != inLineDrawing_) {
    out += glyph.lineDrawing ? glyphs_->enterLineDrawing : glyphs_->exitLineDrawing;
    inLineDrawing_ = glyph.lineDrawing;
  }
  out += glyph.bytes;
}

Colors TerminalRenderer::asShown(Colors colors) const {
  if (!monochrome_) return colors;
  return colors.background == 0 ? kTerminalColors : kMarked;
}

const Row& TerminalRenderer::asShown(const Row& row, Row& scratch) const {
  if (!monochrome_) return row;
  std::transform(row.begin(), row.end(), scratch.begin(), [this](const Cell& cell) {
    return Cell{cell.ch, asShown(cell.colors)};
  });
  return scratch;
}

void TerminalRenderer::drawRow(std::string& out, int row, const Row& screenRow) {
  Row scratch;
  const Row& cells = asShown(screenRow, scratch);
  Row& shown = shown_[static_cast<std::size_t>(row - 1)];
  const int tail = blankTailStart(cells);
  int tailChanges = 0;
  for (int column = tail; column < kColumns; ++column) {
    tailChanges += looksAlike(cells[column], shown[column]) ? 0 : 1;
  }
  const bool erase = tailChanges >= kShortestErase;
  const int written = erase ? tail : kColumns;
  for (int column = 1; column <= written; ++column) {
    const Cell& cell = cells[column - 1];
    if (looksAlike(cell, shown[column - 1])) continue;
    rewriteGap(out, row, column, cells);
    moveTo(out, row, column);
    setPen(out, cell.colors);
    appendGlyph(out, cell.ch);
    shown[column - 1] = cell;
    ++cursorColumn_;
  }
  if (erase) {
    // Erased up to column 80 only: to the end of the line would paint the margin.
    moveTo(out, row, tail + 1);
    setPen(out, cells[tail].colors);
    out += "\x1b[" + std::to_string(kColumns - tail) + 'X';
    std::copy(cells.begin() + tail, cells.end(), shown.begin() + tail);
  }
}

void TerminalRenderer::pushOut(std::string& out, int count) {
  // The rows fed in at the bottom are erased in the pen's background: black, as on the screen,
  // when they are the screen's row 25 and no wider; else the terminal's own colours.
  const bool fedIntoTheScreen = terminalRows() == kRows && terminalColumns_ <= kColumns;
  const Colors fed = fedIntoTheScreen ? asShown(kNormal) : kTerminalColors;
  if (!penKnown_ || pen_.background != fed.background) setPen(out, fed);
  out += cursorPosition(terminalRows(), 1);
  out.append(static_cast<std::size_t>(count), '\n');
  cursorRow_ = terminalRows();
  cursorColumn_ = 1;
  std::move(shown_.begin() + count, shown_.end(), shown_.begin());
  std::for_each(shown_.end() - count, shown_.end(), [this](Row& row) { row.fill({' ', pen_}); });
}

void TerminalRenderer::pushLeavingRows(std::string& out) {
  // Up to 25 rows at a time are drawn at the top, then pushed out together.
  for (std::size_t next = 0; next < leaving_.size();) {
    const int count = static_cast<int>(std::min<std::size_t>(leaving_.size() - next, kRows));
    for (int row = 1; row <= count; ++row) {
      drawRow(out, row, leaving_[next + static_cast<std::size_t>(row) - 1]);
    }
    pushOut(out, count);
    next += static_cast<std::size_t>(count);
  }
  leaving_.clear();
}

void TerminalRenderer::forget() {
  std::fill(shown_.begin(), shown_.end(), unknownRow());
  lineDrawingStarted_ = false;  // a terminal resumed may have been reset meanwhile
  cursorShown_.reset();
  penKnown_ = false;
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

void TerminalRenderer::setTerminalSize(int rows, int columns) {
  // The rows below the screen's 25 are known once line feeds have brought them in blank.
  shown_.resize(static_cast<std::size_t>(std::max(rows, kRows)), unknownRow());
  terminalColumns_ = columns;
}

void TerminalRenderer::eraseOutsideTheScreen(std::string& out) {
  if (terminalColumns_ > kColumns) {
    setPen(out, kTerminalColors);
    for (int row = 1; row <= kRows; ++row) {
      out += cursorPosition(row, kColumns + 1);
      out += kEraseToEnd;
    }
    cursorRow_ = 0;  // column 81 is no place the cursor is tracked on
  }
  if (terminalRows() > kRows) {
    setPen(out, kTerminalColors);
    moveTo(out, kRows + 1, 1);
    out += kEraseBelow;
    std::fill(shown_.begin() + kRows, shown_.end(), [] {
      Row blank;
      blank.fill(kTerminalBlank);
      return blank;
    }());
  }
}

std::string TerminalRenderer::frame(const Screen& screen) {
  std::string out;
  if (!valid_) {
    forget();
    eraseOutsideTheScreen(out);
    valid_ = true;
  }
  pushLeavingRows(out);
  for (int row = 1; row <= kRows; ++row) {
    drawRow(out, row, screen.row(row));
  }
  if (inLineDrawing_) {
    out += glyphs_->exitLineDrawing;
    inLineDrawing_ = false;
  }
  if (cursorParked_) {
    moveTo(out, 1, 1);
  } else {
    moveTo(out, screen.cursorRow(), std::min(screen.cursorColumn(), kColumns));
  }
  if (out.size() > kLongestVisibleDraw && cursorShown_ != false) {
    out.insert(0, kHideCursor);
    cursorShown_ = false;
  }
  if (cursorShown_ != !cursorParked_) {
    out += cursorParked_ ? kHideCursor : kShowCursor;
    cursorShown_ = !cursorParked_;
  }
  return out;
}

}  // namespace console
