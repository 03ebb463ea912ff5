#pragma once
// Tunes through the sound card.

#include <memory>

#include "console/AudioOutput.h"

namespace console {

class Terminal;

// The default output device opened for the whole run, or nullptr when there is none or the
// library fails; it prints nothing and leaves the program's signal handlers as they were.
// Should the device fail later, the rest of a tune goes to the bell of `terminal`.
std::unique_ptr<AudioOutput> openPortAudio(Terminal& terminal);

}  // namespace console
