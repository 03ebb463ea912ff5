#pragma once
// Tunes through waveOut (winmm, part of every Windows).

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::windows {

// The default wave device, opened by the first tune and kept for the run. While there is no
// device or it fails, tunes go to the bell of `terminal`.
std::unique_ptr<AudioOutput> makeWaveOutAudio(Terminal& terminal);

}  // namespace console::windows
