#include "console/windows/WindowsLiveTranscriptTerminal.h"

namespace console::windows {

WindowsLiveTranscriptTerminal::WindowsLiveTranscriptTerminal(WindowsInput& input, HANDLE display,
                                                             HANDLE transcript)
    : live_(input, display), transcript_(input, transcript) {}

void WindowsLiveTranscriptTerminal::attach(Screen& screen) {
  screen_ = &screen;
  live_.attach(screen);
  transcript_.attach(screen);
}

void WindowsLiveTranscriptTerminal::present(const Screen& screen) {
  transcript_.present(screen);
  live_.present(screen);
}

std::size_t WindowsLiveTranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                                     std::chrono::milliseconds timeout) {
  if (screen_ != nullptr) transcript_.present(*screen_);  // the text so far is out before a wait
  return live_.readInput(buffer, timeout);
}

void WindowsLiveTranscriptTerminal::finish(const Screen& screen) {
  // The live screen first: its last frame must come before the farewell.
  live_.finish(screen);
  transcript_.finish(screen);
}

}  // namespace console::windows
