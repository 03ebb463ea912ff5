#include "console/sound/BellAudio.h"

#include <chrono>
#include <cmath>

#include "console/screen/Terminal.h"

namespace console {

void BellAudio::play(const std::vector<ToneEvent>& schedule, TuneClock& clock) {
  play(schedule, clock, clock.now());
}

void BellAudio::play(const std::vector<ToneEvent>& schedule, TuneClock& clock,
                     TuneClock::TimePoint start) {
  // Every event is due at a whole millisecond from the start, so that neither rounding nor the
  // time spent ringing can make the tune drift. Those already over when the bell takes the
  // tune (from a sound card that failed midway) are not rung.
  const TuneClock::TimePoint takenAt = clock.now();
  double elapsedSeconds = 0;
  for (const ToneEvent& event : schedule) {
    elapsedSeconds += event.soundSeconds + event.silentSeconds;
    const auto end = start + std::chrono::milliseconds(std::llround(elapsedSeconds * 1000.0));
    if (end <= takenAt) continue;
    if (event.frequencyHz > 0 && event.soundSeconds > 0) terminal_.bell();
    clock.waitUntil(end);
  }
}

}  // namespace console
