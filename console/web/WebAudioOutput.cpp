#include "console/web/WebAudioOutput.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "console/sound/BellAudio.h"

// The page's side (web/host.mjs): the events as (hertz, sounding seconds, silent seconds)
// triples; the seconds from now until the last one has been heard, or -1 without sound.
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(double, hostPlayTune, (const double* events, int count),
      { return Module.host.playTune(HEAPF64.slice(events / 8, events / 8 + count * 3)); });
EM_JS(void, hostStopTune, (), { Module.host.stopTune(); });
// NOLINTEND

namespace console::web {
namespace {

class WebAudioOutput : public AudioOutput {
 public:
  explicit WebAudioOutput(Terminal& terminal) : bell_(terminal) {}

  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    std::vector<double> events;
    events.reserve(schedule.size() * 3);
    for (const ToneEvent& event : schedule) {
      events.insert(events.end(), {static_cast<double>(event.frequencyHz), event.soundSeconds,
                                   event.silentSeconds});
    }
    const auto start = clock.now();
    const double heardIn = hostPlayTune(events.data(), static_cast<int>(schedule.size()));
    if (heardIn < 0) {
      bell_.play(schedule, clock, start);
      return;
    }
    try {
      clock.waitUntil(start + std::chrono::milliseconds(std::llround(heardIn * 1000.0)));
    } catch (...) {
      hostStopTune();
      throw;
    }
  }

 private:
  BellAudio bell_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeWebAudioOutput(Terminal& terminal) {
  return std::make_unique<WebAudioOutput>(terminal);
}

}  // namespace console::web
