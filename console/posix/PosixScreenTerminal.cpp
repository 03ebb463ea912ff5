#include "console/posix/PosixScreenTerminal.h"

#include <algorithm>
#include <string>

#include "console/posix/PosixOutput.h"
#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalModes.h"

namespace console::posix {
namespace {

using std::chrono::milliseconds;

// Both start by erasing the whole terminal in its own colours and leave the cursor at the top:
// no whole-screen erase, which some terminals keep in their history, and nothing low on the
// screen for a terminal's reflow to push into it while the window is resized. The request
// stands on row 2: a narrower terminal that rewraps may have made row 1 the rest of its last
// history line, and would join the request to that line when it grows again.
constexpr std::string_view kRoomRequest =
    "\x1b[0m\x1b[H\x1b[K\x1b[2;1H\x1b[J"
    "Please make the terminal at least 80 columns by 25 rows\x1b[H";
// What a suspend leaves for the shell: an empty terminal, the cursor shown at its top.
constexpr std::string_view kStepAside = "\x1b[0m\x1b[H\x1b[K\x1b[2;1H\x1b[J\x1b[H\x1b[?25h";
constexpr std::string_view kFarewellAfterRequest = "\x1b[0m\r\n\x1b[?25h";
constexpr std::string_view kAskCursorPosition = "\x1b[6n";
// Terminals answer in a few milliseconds; one that never does costs this once.
constexpr milliseconds kCursorReportWait(1000);
// How often a wait for a larger terminal looks again (a resize signal may come between the
// look and the wait).
constexpr milliseconds kRoomPoll(200);

bool tooSmall(const WindowSize& size) { return size.rows < kRows || size.columns < kColumns; }

}  // namespace

PosixScreenTerminal::PosixScreenTerminal(int inputFd, int outputFd, bool monochrome,
                                         std::optional<GlyphSet> glyphs)
    : input_(inputFd), outputFd_(outputFd) {
  renderer_.setMonochrome(monochrome);
  if (glyphs) renderer_.useGlyphs(std::move(*glyphs));
}

void PosixScreenTerminal::attach(Screen& screen) {
  screen_ = &screen;
  screen.addObserver(renderer_);
}

PosixScreenTerminal::~PosixScreenTerminal() {
  if (!finished_) restoreTerminal();
}

void PosixScreenTerminal::draw(const Screen& screen) {
  const std::string out = renderer_.frame(screen);
  cursorRowLeft_ = cursorParked_ ? 1 : screen.cursorRow();
  screenRowsInHistory_ = 0;  // a redraw after a resize has replaced them
  if (out.empty()) return;
  const FrameSignalBlock block;
  writeAll(outputFd_, out);
  setFarewell(TerminalRenderer::farewell(screen));
}

bool PosixScreenTerminal::catchUp() {
  if (!takeRepaintRequest()) return false;
  renderer_.invalidate();
  if (takeResumeRequest()) {
    taken_ = false;
  } else {
    followResize();
  }
  askingForRoom_ = false;  // the request is drawn again after a resize
  return true;
}

void PosixScreenTerminal::followResize() {
  const auto size = windowSize(outputFd_);
  if (!taken_ || cursorRowLeft_ == 0 || !size || !drawnSize_) return;
  // A continue without a suspend of ours (SIGSTOP) changes no size: the shell's lines may have
  // moved the cursor, and nothing was pulled back.
  if (size->rows == drawnSize_->rows && size->columns == drawnSize_->columns) return;
  const bool shrunk = size->rows < drawnSize_->rows;
  const bool grown = size->rows >= drawnSize_->rows && size->columns >= drawnSize_->columns;
  if (!shrunk && !grown) return;  // a narrower window rewraps lines: its cursor tells nothing
  const auto cursor = askCursor();
  if (!cursor) return;
  const int moved = cursor->row - cursorRowLeft_;
  if (shrunk) {
    screenRowsInHistory_ += std::max(0, -moved);
    return;
  }
  // The lines pulled back come oldest first, the screen's own rows last.
  const int historyLines = std::max(0, moved - screenRowsInHistory_);
  screenRowsInHistory_ = std::max(0, screenRowsInHistory_ - std::max(0, moved));
  if (historyLines == 0) return;
  const std::string out = TerminalRenderer::takeOver(historyLines, size->rows);
  const FrameSignalBlock block;
  writeAll(outputFd_, out);
}

std::optional<WindowSize> PosixScreenTerminal::prepare() {
  catchUp();
  drawnSize_ = windowSize(outputFd_);
  if (drawnSize_) renderer_.setTerminalSize(drawnSize_->rows, drawnSize_->columns);
  if (!taken_) takeTerminal(drawnSize_ ? drawnSize_->rows : kRows);
  return drawnSize_;
}

std::optional<CursorReport> PosixScreenTerminal::askCursor() {
  if (!input_.isTerminal() || !writeAll(outputFd_, kAskCursorPosition)) return std::nullopt;
  return input_.takeCursorReport(kCursorReportWait);
}

int PosixScreenTerminal::rowsInUse(int terminalRows) {
  // Without the keyboard the answer cannot be read: every row is pushed, so none is lost.
  const auto cursor = askCursor();
  if (!cursor) return terminalRows;
  // The cursor on column 1 stands on a row the shell has not written yet.
  const int used = cursor->column > 1 ? cursor->row : cursor->row - 1;
  return std::clamp(used, 0, terminalRows);
}

void PosixScreenTerminal::takeTerminal(int terminalRows) {
  const std::string out = TerminalRenderer::takeOver(rowsInUse(terminalRows), terminalRows);
  const FrameSignalBlock block;
  writeAll(outputFd_, out);
  setSuspendFarewell(kStepAside);
  renderer_.invalidate();
  taken_ = true;
}

void PosixScreenTerminal::waitForRoom() {
  for (auto size = prepare(); size && tooSmall(*size) && !roomWaitBroken_; size = prepare()) {
    if (!askingForRoom_) {
      const FrameSignalBlock block;
      writeAll(outputFd_, kRoomRequest);
      setFarewell(kFarewellAfterRequest);
      askingForRoom_ = true;
      cursorRowLeft_ = 1;
    }
    input_.hold(kRoomPoll);
    roomWaitBroken_ = input_.holdsBreak() || input_.ended();
  }
  if (askingForRoom_) {
    askingForRoom_ = false;
    renderer_.invalidate();
  }
}

void PosixScreenTerminal::present(const Screen& screen) {
  if (finished_) return;
  waitForRoom();
  draw(screen);
}

void PosixScreenTerminal::repaintIfAsked() {
  if (screen_ == nullptr || finished_ || !catchUp()) return;
  waitForRoom();
  draw(*screen_);
}

std::size_t PosixScreenTerminal::readInput(std::span<std::uint8_t> buffer, milliseconds timeout) {
  repaintIfAsked();
  return input_.read(buffer, timeout, [this] { repaintIfAsked(); });
}

void PosixScreenTerminal::bell() {
  if (!finished_) writeAll(outputFd_, "\a");
}

void PosixScreenTerminal::parkCursor(bool parked) {
  cursorParked_ = parked;
  renderer_.parkCursor(parked);
}

void PosixScreenTerminal::pause(milliseconds duration) {
  sleepFor(duration, [this] { repaintIfAsked(); });
}

void PosixScreenTerminal::finish(const Screen& screen) {
  if (finished_) return;
  // The last frame goes out whatever the terminal's size: nothing waits any more.
  prepare();
  if (askingForRoom_) renderer_.invalidate();
  draw(screen);
  setFarewell(TerminalRenderer::farewell(screen));
  finished_ = true;
  restoreTerminal();
}

}  // namespace console::posix
