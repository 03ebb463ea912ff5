#pragma once
// Where the tunes sound on Windows: waveOut (winmm) when a person watches, the console bell
// when no device answers, nothing at all when no one watches.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::windows {

std::unique_ptr<AudioOutput> chooseAudioOutput(Terminal& terminal);

}  // namespace console::windows
