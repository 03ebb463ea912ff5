#pragma once
// Tunes through the sound player process (audio/PlayerProcess).

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::audio {

// Each tune asks the player, started by the first tune and started afresh by the next tune
// after one that had to be given up. While the player cannot sound a tune, or stalls in it,
// the tune goes on on the bell of `terminal` from the note due then, its timing kept.
std::unique_ptr<AudioOutput> makePlayerAudio(Terminal& terminal);

}  // namespace console::audio
