#include "console/platform/TranscriptTerminal.h"

#include <utility>

namespace console {

TranscriptTerminal::TranscriptTerminal(std::unique_ptr<TranscriptStreams> streams,
                                       bool showsRowsBeforeWaits)
    : streams_(std::move(streams)), showsRowsBeforeWaits_(showsRowsBeforeWaits) {}

TranscriptTerminal::~TranscriptTerminal() {
  if (!finished_) {
    flush();
    streams_->restoreModes();
  }
}

void TranscriptTerminal::flush() {
  if (transcript_.pendingSize() > 0) streams_->write(transcript_.takeText());
}

void TranscriptTerminal::present(const Screen& screen) {
  (void)screen;  // the screen shows up in the transcript when it scrolls, clears or ends
  flush();
}

std::size_t TranscriptTerminal::readInput(std::span<std::uint8_t> buffer,
                                          std::chrono::milliseconds timeout) {
  // A zero timeout is a look for keys during work, not a wait.
  if (showsRowsBeforeWaits_ && timeout.count() != 0 && screen_ != nullptr) {
    transcript_.appendUpToCursor(*screen_);
  }
  flush();
  return streams_->readKeys(buffer, timeout);
}

void TranscriptTerminal::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  transcript_.appendScreen(screen);
  flush();
  streams_->restoreModes();
}

}  // namespace console
