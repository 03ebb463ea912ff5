/*
 * Turns successive reports from one stream into a verdict, remembering between looks when progress
 * was last seen and where underflow counting began, so each started stream needs its own watch.
 * The end is tested first, so a heard tune is done even if callbacks have ceased. Lack of progress
 * comes next, then frequent underflows.
 */
#include "console/audio/StreamWatch.h"

#include <algorithm>

namespace console::audio {
namespace {

double seconds(StreamWatch::Clock::time_point at) {
  return std::chrono::duration<double>(at.time_since_epoch()).count();
}

}  // namespace

StreamWatch::Verdict StreamWatch::look(const StreamFigures& figures, Clock::time_point now) {
  if (figures.lastSampleDacTime >= 0) {
    if (!handedOver_) {
      handedOver_ = true;
      handedOverAt_ = now;
    }
    // Without times from the stream, the program's clock is all there is.
    const bool heard = figures.clockKnown
                           ? seconds(now) + figures.clockOffset >= figures.lastSampleDacTime
                           : now >= tuneEnd_;
    if (heard || now >= std::max(handedOverAt_, tuneEnd_) + kOverrun) return Verdict::Done;
  }
  if (figures.advances != advances_) {
    advances_ = figures.advances;
    progressAt_ = now;
  }
  const bool running = figures.runSeconds >= kRunningSeconds;
  const auto allowed =
      kNoProgress + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(std::max(0.0, figures.bufferSeconds)));
  // Before the first callback, and once 0.05 s have run, the limit is 200 ms plus the buffer: 300
  // ms with 0.1 s held. In between it is 2.5 s from the start.
  if (figures.callbacks == 0 || running ? now - progressAt_ > allowed
                                        : now - started_ > kBeginning) {
    return Verdict::Stalled;
  }
  // Filling a large buffer at the start may flag underflows: only those after are judged.
  if (!settled_ && figures.runSeconds >= kSettledSeconds) {
    settled_ = true;
    settledCallbacks_ = figures.callbacks;
    settledUnderflows_ = figures.underflows;
  }
  const std::uint64_t callbacks = figures.callbacks - settledCallbacks_;
  const std::uint64_t underflows = figures.underflows - settledUnderflows_;
  // Of 8 callbacks since settling, 5 underflows are a stall, 4 are not.
  if (settled_ && callbacks >= kCallbacksJudged && 2 * underflows > callbacks) {
    return Verdict::Stalled;
  }
  return Verdict::Sounding;
}

}  // namespace console::audio
