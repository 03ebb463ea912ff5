#include "console/posix/PosixTranscriptTerminal.h"

#include "console/posix/PosixOutput.h"
#include "console/posix/TerminalModes.h"

namespace console::posix {

PosixTranscriptTerminal::PosixTranscriptTerminal(int inputFd, int outputFd,
                                                 bool showsRowsBeforeWaits)
    : input_(inputFd), outputFd_(outputFd), showsRowsBeforeWaits_(showsRowsBeforeWaits) {}

PosixTranscriptTerminal::~PosixTranscriptTerminal() {
  if (!finished_) {
    flush();
    restoreTerminal();
  }
}

void PosixTranscriptTerminal::flush() {
  if (transcript_.pendingSize() > 0) writeAll(outputFd_, transcript_.takeText());
}

void PosixTranscriptTerminal::present(const Screen& screen) {
  (void)screen;  // the screen shows up in the transcript when it scrolls, clears or ends
  flush();
}

std::size_t PosixTranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                               std::chrono::milliseconds timeout) {
  // A zero timeout is a look for keys during work, not a wait.
  if (showsRowsBeforeWaits_ && timeout.count() != 0 && screen_ != nullptr) {
    transcript_.appendUpToCursor(*screen_);
  }
  flush();
  return input_.read(buffer, timeout, {});
}

void PosixTranscriptTerminal::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  transcript_.appendScreen(screen);
  flush();
  restoreTerminal();
}

}  // namespace console::posix
