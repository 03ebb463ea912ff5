#pragma once
// Where tunes sound: the sound card through the sound player, else the terminal bell at each note
// with the timing kept, and nothing at all when no person watches.

#include <chrono>
#include <vector>

#include "console/sound/TuneNotation.h"

namespace console {

// The clock a tune keeps its time by. Its waits watch the keyboard, so that a Ctrl-C ends the
// program at once and an F10 is taken when pressed (acting once the tune is over).
class TuneClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~TuneClock() = default;
  [[nodiscard]] virtual TimePoint now() const = 0;
  // Returns at `due` (at once when it has passed), or throws the ending of a Ctrl-C.
  virtual void waitUntil(TimePoint due) = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays the schedule from `clock.now()` on and returns when it has finished, by that clock.
  virtual void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) = 0;
};

// The samples of one event at `sampleRate`, sound then silence (a square-ish tone is fine).
std::vector<float> synthesize(const ToneEvent& event, int sampleRate);

}  // namespace console
