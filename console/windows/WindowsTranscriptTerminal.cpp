#include "console/windows/WindowsTranscriptTerminal.h"

#include "console/windows/ConsoleModes.h"
#include "console/windows/WindowsOutput.h"

namespace console::windows {

WindowsTranscriptTerminal::WindowsTranscriptTerminal(WindowsInput& input, HANDLE output,
                                                     bool showsRowsBeforeWaits)
    : input_(input), output_(output), showsRowsBeforeWaits_(showsRowsBeforeWaits) {}

WindowsTranscriptTerminal::~WindowsTranscriptTerminal() {
  if (!finished_) {
    flush();
    restoreConsole();
  }
}

void WindowsTranscriptTerminal::flush() {
  if (transcript_.pendingSize() > 0) writeAll(output_, transcript_.takeText());
}

void WindowsTranscriptTerminal::present(const Screen& screen) {
  (void)screen;  // the screen shows up in the transcript when it scrolls, clears or ends
  flush();
}

std::size_t WindowsTranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                                 std::chrono::milliseconds timeout) {
  // A zero timeout is a look for keys during work, not a wait.
  if (showsRowsBeforeWaits_ && timeout.count() != 0 && screen_ != nullptr) {
    transcript_.appendUpToCursor(*screen_);
  }
  flush();
  return input_.read(buffer, timeout, {});
}

void WindowsTranscriptTerminal::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  transcript_.appendScreen(screen);
  flush();
  restoreConsole();
}

}  // namespace console::windows
