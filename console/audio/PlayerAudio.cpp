// The program's thread hands each tune to the player and watches its reports between key
// reads, so a Ctrl-C or a signal is taken at once whatever the library does. A player that
// has to be given up is killed, and the next tune starts another: one bad moment never
// silences the rest of the run, and no tune asks more than once.

#include "console/audio/PlayerAudio.h"

#include <exception>
#include <memory>
#include <vector>

#include "console/audio/PlayerProcess.h"
#include "console/audio/PlayerWatch.h"
#include "console/sound/BellAudio.h"

namespace console::audio {
namespace {

using namespace std::chrono_literals;

// How often the program's thread looks at the player's reports, between key reads.
constexpr auto kLookEvery = 2ms;

TuneClock::TimePoint::duration tuneLength(const std::vector<ToneEvent>& schedule) {
  double seconds = 0;
  for (const ToneEvent& event : schedule) seconds += event.soundSeconds + event.silentSeconds;
  return std::chrono::duration_cast<TuneClock::TimePoint::duration>(
      std::chrono::duration<double>(seconds));
}

class PlayerAudio : public AudioOutput {
 public:
  explicit PlayerAudio(Terminal& terminal) : bell_(terminal), helper_(playerHelperPath()) {}

  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    const TuneClock::TimePoint start = clock.now();
    if (!sound(schedule, clock, start)) bell_.play(schedule, clock, start);
  }

 private:
  // False when the bell is to take the tune from the note due now.
  bool sound(const std::vector<ToneEvent>& schedule, TuneClock& clock, TuneClock::TimePoint start) {
    if (!player_ || player_->gone()) player_ = std::make_unique<PlayerProcess>(helper_);
    if (!player_->play(schedule, start)) return false;
    // Cut short by a Ctrl-C (the ending unwinds through here), the tune stops sounding at once.
    struct SilenceOnUnwind {
      PlayerAudio& output;
      int exceptions = std::uncaught_exceptions();
      ~SilenceOnUnwind() {
        if (std::uncaught_exceptions() > exceptions) output.player_.reset();
      }
    } silenceOnUnwind{*this};
    PlayerWatch watch(clock.now(), start + tuneLength(schedule));
    for (;;) {
      const auto now = clock.now();
      while (const auto report = player_->nextReport()) watch.take(*report, now);
      if (player_->gone()) watch.playerGone();
      switch (watch.look(now)) {
        case PlayerWatch::Verdict::Done:
          return true;
        case PlayerWatch::Verdict::Failed:
          return false;
        case PlayerWatch::Verdict::Stalled:
          player_.reset();
          return false;
        case PlayerWatch::Verdict::Sounding:
          clock.waitUntil(now + kLookEvery);
          break;
      }
    }
  }

  BellAudio bell_;
  std::string helper_;
  std::unique_ptr<PlayerProcess> player_;
};

}  // namespace

std::unique_ptr<AudioOutput> makePlayerAudio(Terminal& terminal) {
  return std::make_unique<PlayerAudio>(terminal);
}

}  // namespace console::audio
