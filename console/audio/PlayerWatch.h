#pragma once
// Whether the sound player is sounding a tune as it should, has finished it, or has to be
// given up, judged from its reports on the program's clock. A player that stops reporting is
// given up at once: a pause longer than what the server holds would be heard as a gap.

#include <chrono>

#include "console/audio/PlayerProtocol.h"

namespace console::audio {

class PlayerWatch {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Verdict {
    Sounding,
    Done,
    Failed,   // the player said it cannot sound the tune; it may sound the next one
    Stalled,  // the player no longer answers in time, or has gone: not to be trusted again
  };

  // Asked until the tune's first sound has been heard: starting the player, loading its
  // library, connecting to the server and starting the stream.
  static constexpr Clock::duration kStartAllowed = std::chrono::milliseconds(500);
  // Once the stream has been taken, the server may take this long to begin playing it (a
  // sink idling in blocks of up to 2 s wakes at the end of its block).
  static constexpr Clock::duration kBeginning = std::chrono::milliseconds(2500);
  // No report of progress for this long, plus what the server holds, once sound runs.
  static constexpr Clock::duration kNoProgress = std::chrono::milliseconds(200);
  // The longest wait past the tune's end (counted from its late beginning) for the player to say it
  // has been heard.
  static constexpr Clock::duration kOverrun = std::chrono::milliseconds(500);

  // `asked`: when the tune was sent; `tuneEnd`: when it ends by the program's clock.
  PlayerWatch(Clock::time_point asked, Clock::time_point tuneEnd)
      : asked_(asked), tuneEnd_(tuneEnd) {}

  void take(const PlayerReport& report, Clock::time_point now);
  void playerGone() { gone_ = true; }
  [[nodiscard]] Verdict look(Clock::time_point now) const;

 private:
  Clock::time_point asked_;
  Clock::time_point tuneEnd_;  // moved by a late beginning
  bool reported_ = false;
  bool heardAny_ = false;
  Clock::time_point firstReportAt_;
  double heardSeconds_ = 0;
  Clock::duration buffer_{};
  Clock::time_point progressAt_;
  bool finished_ = false;
  bool failed_ = false;
  bool gone_ = false;
};

}  // namespace console::audio
