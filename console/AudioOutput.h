#pragma once
// Where tunes sound: the sound card through PortAudio, else the terminal bell at each note
// with the timing kept, and nothing at all when no person watches.

#include <vector>

#include "console/Tune.h"

namespace console {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays the schedule and returns when it has finished.
  virtual void play(const std::vector<ToneEvent>& schedule) = 0;
};

// The samples of one event at `sampleRate`, sound then silence (a square-ish tone is fine).
std::vector<float> synthesize(const ToneEvent& event, int sampleRate);

}  // namespace console
