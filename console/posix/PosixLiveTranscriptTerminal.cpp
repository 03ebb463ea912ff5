#include "console/posix/PosixLiveTranscriptTerminal.h"

namespace console::posix {

PosixLiveTranscriptTerminal::PosixLiveTranscriptTerminal(int inputFd, int displayFd,
                                                         int transcriptFd, bool monochrome)
    : live_(inputFd, displayFd, monochrome), transcript_(inputFd, transcriptFd) {}

void PosixLiveTranscriptTerminal::attach(Screen& screen) {
  screen_ = &screen;
  // Both hear of every row that leaves the screen: the terminal's history keeps them as the
  // file does.
  live_.attach(screen);
  transcript_.attach(screen);
}

void PosixLiveTranscriptTerminal::present(const Screen& screen) {
  transcript_.present(screen);
  live_.present(screen);
}

std::size_t PosixLiveTranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) {
  if (screen_ != nullptr) transcript_.present(*screen_);  // the text so far is out before a wait
  return live_.readInput(buffer, timeout);
}

void PosixLiveTranscriptTerminal::finish(const Screen& screen) {
  // The live screen first: its last frame must come before the farewell that gives the
  // terminal back.
  live_.finish(screen);
  transcript_.finish(screen);
}

}  // namespace console::posix
