#include "console/platform/ChooseAudioOutput.h"

#include "console/screen/Terminal.h"

namespace console {
namespace {

// With nobody watching, a tune neither sounds nor takes time.
class SilentAudio : public AudioOutput {
 public:
  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    (void)schedule;
    (void)clock;
  }
};

}  // namespace

std::unique_ptr<AudioOutput> chooseAudioOutput(Terminal& terminal, SoundCardMaker makeSoundCard) {
  if (!terminal.isInteractive()) return std::make_unique<SilentAudio>();
  return makeSoundCard(terminal);
}

}  // namespace console
