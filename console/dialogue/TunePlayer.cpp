#include "console/dialogue/TunePlayer.h"

#include <chrono>
#include <string>

#include "console/dialogue/Console.h"
#include "console/sound/AudioOutput.h"

namespace console {
namespace {

// A tune's time is the steady clock's, and its waits watch the keyboard through the console.
class ConsoleClock : public TuneClock {
 public:
  explicit ConsoleClock(Console& console) : console_(console) {}
  [[nodiscard]] TimePoint now() const override { return std::chrono::steady_clock::now(); }
  void waitUntil(TimePoint due) override {
    for (TimePoint at = now(); at < due; at = now()) {
      console_.watchKeyboard(std::chrono::ceil<std::chrono::milliseconds>(due - at));
    }
  }

 private:
  Console& console_;
};

}  // namespace

// Background mode is kept in the state but sounds like foreground: the programs never use it,
// and a tune that returns when it has finished is the simpler promise.
void TunePlayer::playOpeningTune() {
  play(std::string(kTuneFirstPhrase) + std::string(kTuneSecondPhrase));
}

void TunePlayer::play(std::string_view text) {
  const std::vector<ToneEvent> schedule = scheduleTune(text, state_);
  console_.refresh();
  ConsoleClock clock(console_);
  audio_.play(schedule, clock);
  console_.pollHotKey();
}

}  // namespace console
