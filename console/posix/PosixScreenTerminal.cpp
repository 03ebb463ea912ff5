#include "console/posix/PosixScreenTerminal.h"

#include <string>

#include "console/posix/PosixModes.h"
#include "console/posix/PosixOutput.h"

namespace console::posix {
namespace {

using std::chrono::milliseconds;

// Erased without a whole-screen erase from the top, which some terminals keep in their history.
constexpr std::string_view kRoomRequest =
    "\x1b[0m\x1b[HPlease make the terminal at least 80 columns by 25 rows\x1b[K\x1b[2;1H\x1b[J";
// How often a wait for a larger terminal looks again (a resize signal may come between the
// look and the wait).
constexpr milliseconds kRoomPoll(200);

}  // namespace

PosixScreenTerminal::PosixScreenTerminal(int inputFd, int outputFd)
    : input_(inputFd), outputFd_(outputFd) {}

void PosixScreenTerminal::attach(Screen& screen) {
  screen_ = &screen;
  screen.setObserver(&renderer_);
}

PosixScreenTerminal::~PosixScreenTerminal() {
  if (!finished_) restoreTerminal();
}

void PosixScreenTerminal::draw(const Screen& screen) {
  const std::string out = renderer_.frame(screen);
  if (out.empty()) return;
  const SignalBlock block;
  writeAll(outputFd_, out);
  setFarewell(TerminalRenderer::farewell(screen));
}

void PosixScreenTerminal::waitForRoom() {
  while (!roomWaitBroken_) {
    const auto size = windowSize(outputFd_);
    if (size) renderer_.setTerminalRows(size->rows);
    if (!size || (size->rows >= kRows && size->columns >= kColumns)) break;
    if (!askingForRoom_) {
      const SignalBlock block;
      writeAll(outputFd_, kRoomRequest);
      setFarewell("\x1b[0m\r\n\x1b[?25h");
      askingForRoom_ = true;
    }
    input_.hold(kRoomPoll);
    roomWaitBroken_ = input_.holdsBreak() || input_.ended();
    if (takeRepaintRequest()) askingForRoom_ = false;  // the request is drawn again after a resize
  }
  if (askingForRoom_) {
    askingForRoom_ = false;
    renderer_.invalidate();
  }
}

void PosixScreenTerminal::present(const Screen& screen) {
  if (finished_) return;
  if (takeRepaintRequest()) renderer_.invalidate();
  waitForRoom();
  draw(screen);
}

void PosixScreenTerminal::repaintIfAsked() {
  if (!takeRepaintRequest() || screen_ == nullptr || finished_) return;
  renderer_.invalidate();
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

void PosixScreenTerminal::pause(milliseconds duration) {
  sleepFor(duration, [this] { repaintIfAsked(); });
}

void PosixScreenTerminal::finish(const Screen& screen) {
  if (finished_) return;
  // The last frame goes out whatever the terminal's size: nothing waits any more.
  if (takeRepaintRequest() || askingForRoom_) renderer_.invalidate();
  draw(screen);
  setFarewell(TerminalRenderer::farewell(screen));
  finished_ = true;
  restoreTerminal();
}

}  // namespace console::posix
