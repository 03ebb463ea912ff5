/*
 * Plays a tune through the output chosen for a terminal that is not interactive, and checks by
 * counters that the play took no waits, bells or pauses.
 */
#include "console/platform/ChooseAudioOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/audio/PlayerAudio.h"
#include "console/sound/TuneNotation.h"
#include "tests/support/ScriptedTerminal.h"

namespace console {
namespace {

using testing::ScriptedTerminal;

std::string startTune() { return std::string(kTuneFirstPhrase) + std::string(kTuneSecondPhrase); }

class UnwatchedTerminal : public ScriptedTerminal {
 public:
  [[nodiscard]] bool isInteractive() const override { return false; }
};

// A clock that never moves: any wait would be a fault.
class StoppedClock : public TuneClock {
 public:
  [[nodiscard]] TimePoint now() const override { return {}; }
  void waitUntil(TimePoint due) override {
    (void)due;
    ++waits;
  }
  int waits = 0;
};

TEST(MakeAudioOutput, UnwatchedTerminalGetsSilenceThatTakesNoTime) {
  UnwatchedTerminal terminal;
  const std::unique_ptr<AudioOutput> audio = chooseAudioOutput(terminal, audio::makePlayerAudio);
  TuneState state;
  StoppedClock clock;
  // The tune makes twelve events, eight of them notes, so an output keeping time as BellAudio does
  // would leave 12 waits and 8 bells in the counters.
  audio->play(scheduleTune(startTune(), state), clock);
  EXPECT_EQ(clock.waits, 0);
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(terminal.paused().count(), 0);
}

}  // namespace
}  // namespace console
