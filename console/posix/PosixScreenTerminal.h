#pragma once
// The screen drawn on a real terminal: frames from TerminalRenderer, one write each, with the
// keyboard in raw mode. A terminal smaller than 80x25 shows a request to enlarge it, and drawing
// waits (keys typed meanwhile are kept) until it is large enough or Ctrl-C is pressed.
//
// Before its first write the terminal is taken: the rows the shell showed up to its cursor (the
// terminal is asked where the cursor stands) are pushed into the scrollback, so that none of the
// shell's lines is lost. A suspend erases the program's screen, unpushed, before the shell has
// the terminal; the rows that left it before are in the history already, and the rest comes back
// with the redraw after `fg`, so the history never holds a part of a screen. The terminal is then
// taken again with the shell's new lines.
//
// A terminal keeps its cursor in view: one that shrinks pushes the rows above it into its
// history, and one that grows may pull its newest history lines back down onto the screen
// (xterm does). The cursor's move after a resize tells how many. Lines pulled back are pushed up
// again before the redraw in place would overwrite them, except the screen's own rows that the
// shrink had pushed: the redraw replaces those. A narrower window that rewraps its lines moves
// the cursor for other reasons, and is left alone. While a single key is awaited the cursor is
// parked, hidden, on row 1: most terminals then cut rows below it when they shrink, instead of
// pushing the screen's rows into a history that a grow does not give back. An emulator that
// pushes them all the same reports its cursor on a row above the screen (a negative row), and
// the count holds.

#include <optional>

#include "console/posix/PosixInput.h"
#include "console/posix/PosixOutput.h"
#include "console/screen/Terminal.h"
#include "console/screen/TerminalRenderer.h"

namespace console::posix {

class PosixScreenTerminal : public Terminal {
 public:
  // `glyphs`: the terminal's own character set, when it is not UTF-8.
  PosixScreenTerminal(int inputFd, int outputFd, bool monochrome = false,
                      std::optional<GlyphSet> glyphs = std::nullopt);
  ~PosixScreenTerminal() override;
  PosixScreenTerminal(const PosixScreenTerminal&) = delete;
  PosixScreenTerminal& operator=(const PosixScreenTerminal&) = delete;

  // The renderer watches the screen for the rows that leave it, for the terminal's scrollback.
  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override;
  void parkCursor(bool parked) override;
  void pause(std::chrono::milliseconds duration) override;
  [[nodiscard]] bool discardsTypeAhead() const override { return input_.isTerminal(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  void draw(const Screen& screen);
  // Redraws the attached screen whole when a signal (resize, continue) asked for it.
  void repaintIfAsked();
  // Takes in what signals asked for; true when they asked for a repaint.
  bool catchUp();
  // Ready to write: signals caught up with, the size known, the terminal taken.
  std::optional<WindowSize> prepare();
  void takeTerminal(int terminalRows);
  // How many rows the shell has written up to its cursor; all of them when unknown.
  int rowsInUse(int terminalRows);
  // Where the terminal says its cursor stands; none without an answer.
  std::optional<CursorReport> askCursor();
  void followResize();
  void waitForRoom();

  PosixInput input_;
  int outputFd_;
  TerminalRenderer renderer_;
  const Screen* screen_ = nullptr;
  bool finished_ = false;
  bool taken_ = false;
  std::optional<WindowSize> drawnSize_;  // the size at the last write
  int cursorRowLeft_ = 0;                // where the last write left the cursor, 0 when unknown
  int screenRowsInHistory_ = 0;          // the screen's rows a shrink pushed into the history
  bool askingForRoom_ = false;
  bool cursorParked_ = false;
  bool roomWaitBroken_ = false;  // Ctrl-C while waiting: the program is on its way out
};

}  // namespace console::posix
