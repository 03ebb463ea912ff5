#include "console/BellAudio.h"

#include <chrono>
#include <cmath>

#include "console/Terminal.h"

namespace console {

void BellAudio::play(const std::vector<ToneEvent>& schedule) {
  // Waits are whole milliseconds: rounding the running total, not each event, keeps the tune
  // from drifting.
  double elapsedSeconds = 0;
  long long waitedMs = 0;
  for (const ToneEvent& event : schedule) {
    if (event.frequencyHz > 0 && event.soundSeconds > 0) terminal_.bell();
    elapsedSeconds += event.soundSeconds + event.silentSeconds;
    const long long dueMs = std::llround(elapsedSeconds * 1000.0);
    if (dueMs > waitedMs) {
      terminal_.pause(std::chrono::milliseconds(dueMs - waitedMs));
      waitedMs = dueMs;
    }
  }
}

}  // namespace console
