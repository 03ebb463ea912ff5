/*
 * Checks that a terminal nobody watches gets an audio output that neither rings the bell nor
 * pauses when a whole tune is played.
 */
#include "console/audio/AudioForTerminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/Tune.h"
#include "tests/support/ScriptedTerminal.h"

namespace console {
namespace {

using testing::ScriptedTerminal;

std::string startTune() { return std::string(tuneFirstPhrase) + std::string(tuneSecondPhrase); }

class UnwatchedTerminal : public ScriptedTerminal {
 public:
  // Overrides the one answer the test depends on; bells and pauses are still counted by the
  // scripted terminal.
  [[nodiscard]] bool isInteractive() const override { return false; }
};

TEST(MakeAudioOutput, UnwatchedTerminalGetsSilenceThatTakesNoTime) {
  UnwatchedTerminal terminal;
  const std::unique_ptr<AudioOutput> audio = makeAudioOutput(terminal);
  TuneState state;
  audio->play(scheduleTune(startTune(), state));
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(terminal.paused().count(), 0);
}

}  // namespace
}  // namespace console
