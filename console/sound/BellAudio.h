#pragma once
// The fallback when no sound device answers: the terminal bell at each sounding note, with the
// tune's timing kept by waits.

#include <vector>

#include "console/sound/AudioOutput.h"

namespace console {

class Terminal;

class BellAudio : public AudioOutput {
 public:
  explicit BellAudio(Terminal& terminal) : terminal_(terminal) {}
  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override;
  // The same with the tune due since `start` (a sound card that failed to answer in time, or
  // stalled midway): the notes over by now are left out, the one sounding now rings at once.
  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock, TuneClock::TimePoint start);

 private:
  Terminal& terminal_;
};

}  // namespace console
