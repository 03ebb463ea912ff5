// The program's thread hands each tune to the player and watches its reports between key
// reads, so a Ctrl-C or a signal is taken at once whatever the library does. A player that
// has to be given up is killed, and another is started at once for the next tune, so that it
// has the time until then to connect: one bad moment never silences the rest of the run, no
// tune asks more than once, and a player still silent when the next tune comes (a server that
// does not answer) leaves that tune to the bell at once, without a wait the user would hear.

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
    if (player_) player_->takeStartReports();
    // The first tune, or a player that ended while idle: this tune's try is a new one.
    if (!player_ || (player_->gone() && !startedAfresh_)) {
      player_ = std::make_unique<PlayerProcess>(helper_, start);
    } else if (player_->gone() || player_->silentSince(start, PlayerWatch::kStartAllowed)) {
      // The player started after a tune given up has already died or still hangs: this
      // tune's try has been made.
      startAfresh(start);
      return false;
    }
    if (!player_->play(schedule, start)) {
      startAfresh(start);
      return false;
    }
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
          startedAfresh_ = false;
          return true;
        case PlayerWatch::Verdict::Failed:
          return false;
        case PlayerWatch::Verdict::Stalled:
          startAfresh(now);
          return false;
        case PlayerWatch::Verdict::Sounding:
          clock.waitUntil(now + kLookEvery);
          break;
      }
    }
  }

  // The player is not to be trusted: killed, and another started for the next tune.
  void startAfresh(TuneClock::TimePoint now) {
    player_.reset();
    player_ = std::make_unique<PlayerProcess>(helper_, now);
    startedAfresh_ = true;
  }

  BellAudio bell_;
  std::string helper_;
  std::unique_ptr<PlayerProcess> player_;
  bool startedAfresh_ = false;  // the player was started after a tune given up
};

}  // namespace

std::unique_ptr<AudioOutput> makePlayerAudio(Terminal& terminal) {
  return std::make_unique<PlayerAudio>(terminal);
}

}  // namespace console::audio
