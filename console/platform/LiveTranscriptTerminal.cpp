#include "console/platform/LiveTranscriptTerminal.h"

#include <utility>

namespace console {

LiveTranscriptTerminal::LiveTranscriptTerminal(std::unique_ptr<Terminal> live,
                                               std::unique_ptr<Terminal> transcript)
    : live_(std::move(live)), transcript_(std::move(transcript)) {}

void LiveTranscriptTerminal::attach(Screen& screen) {
  screen_ = &screen;
  // Both hear of every row that leaves the screen: the terminal's history keeps them as the
  // file does.
  live_->attach(screen);
  transcript_->attach(screen);
}

void LiveTranscriptTerminal::present(const Screen& screen) {
  transcript_->present(screen);
  live_->present(screen);
}

std::size_t LiveTranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                              std::chrono::milliseconds timeout) {
  if (screen_ != nullptr) transcript_->present(*screen_);  // the text so far is out before a wait
  return live_->readInput(buffer, timeout);
}

void LiveTranscriptTerminal::finish(const Screen& screen) {
  // The live screen first: its last frame must come before the farewell that gives the
  // terminal back.
  live_->finish(screen);
  transcript_->finish(screen);
}

}  // namespace console
