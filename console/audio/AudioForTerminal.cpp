#include "console/audio/AudioForTerminal.h"

#include "console/BellAudio.h"
#include "console/Terminal.h"
#include "console/audio/PortAudioOutput.h"

namespace console {
namespace {

// With nobody watching, a tune neither sounds nor takes time.
class SilentAudio : public AudioOutput {
 public:
  void play(const std::vector<ToneEvent>& schedule) override { (void)schedule; }
};

}  // namespace

std::unique_ptr<AudioOutput> makeAudioOutput(Terminal& terminal) {
  if (!terminal.isInteractive()) return std::make_unique<SilentAudio>();
  if (std::unique_ptr<AudioOutput> sound = openPortAudio(terminal)) return sound;
  return std::make_unique<BellAudio>(terminal);
}

}  // namespace console
