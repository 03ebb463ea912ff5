#include "console/audio/ChooseAudioOutput.h"

#include "console/audio/PortAudioOutput.h"
#include "console/screen/Terminal.h"

namespace console::audio {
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

std::unique_ptr<AudioOutput> chooseAudioOutput(Terminal& terminal) {
  if (!terminal.isInteractive()) return std::make_unique<SilentAudio>();
  return makePortAudioOutput(terminal);
}

}  // namespace console::audio
