#pragma once
// Where the tunes sound on Windows: waveOut (winmm) when a person watches, the console bell
// when no device answers, nothing at all when no one watches.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {

class Terminal;

std::unique_ptr<AudioOutput> makeConsoleAudio(Terminal& terminal);

}  // namespace console
