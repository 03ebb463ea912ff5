#include "console/audio/PlayerWatch.h"

#include <algorithm>

namespace console::audio {

void PlayerWatch::take(const PlayerReport& report, Clock::time_point now) {
  switch (report.kind) {
    case PlayerReport::Kind::Finished:
      finished_ = true;
      return;
    case PlayerReport::Kind::Failed:
      failed_ = true;
      return;
    case PlayerReport::Kind::Ready:
    case PlayerReport::Kind::Unready:
      return;  // what the player found as it started, not the tune's
    case PlayerReport::Kind::Heard:
      break;
  }
  buffer_ = std::max(buffer_, std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(report.bufferSeconds)));
  // Only time heard counts: a stream still filling its buffer has not begun. The first
  // report is where the tune stands as the stream begins.
  if (!reported_) {
    reported_ = true;
    firstReportAt_ = now;
    heardSeconds_ = report.heardSeconds;
  } else if (report.heardSeconds > heardSeconds_) {
    if (!heardAny_) {
      // Begun late by the server: the tune's end moves with it.
      const auto late = now - firstReportAt_ -
                        std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(report.heardSeconds - heardSeconds_));
      if (late > Clock::duration::zero()) tuneEnd_ += late;
    }
    heardAny_ = true;
    heardSeconds_ = report.heardSeconds;
    progressAt_ = now;
  }
}

PlayerWatch::Verdict PlayerWatch::look(Clock::time_point now) const {
  if (finished_) return Verdict::Done;
  if (failed_) return Verdict::Failed;
  if (gone_) return Verdict::Stalled;
  if (!reported_) return now - asked_ > kStartAllowed ? Verdict::Stalled : Verdict::Sounding;
  if (!heardAny_) return now - firstReportAt_ > kBeginning ? Verdict::Stalled : Verdict::Sounding;
  if (now - progressAt_ > kNoProgress + buffer_) return Verdict::Stalled;
  if (now > tuneEnd_ + kOverrun) return Verdict::Stalled;
  return Verdict::Sounding;
}

}  // namespace console::audio
