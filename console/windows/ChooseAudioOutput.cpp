#include "console/windows/ChooseAudioOutput.h"

#include "console/screen/Terminal.h"
#include "console/windows/WaveOutAudio.h"

namespace console::windows {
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
  return makeWaveOutAudio(terminal);
}

}  // namespace console::windows
