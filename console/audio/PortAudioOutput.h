#pragma once
// Tunes through the sound card.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::audio {

// The default output device, opened by the first tune and kept for the run. While there is no
// library, no device or a failed one, tunes go to the bell of `terminal`. It prints nothing
// and leaves the program's signal handlers as they were.
std::unique_ptr<AudioOutput> makePortAudioOutput(Terminal& terminal);

}  // namespace console::audio
