#pragma once
// Where a program's tunes sound: the sound card when someone watches and one answers, else the
// terminal bell with the timing kept, and nothing at all (taking no time) when nobody watches.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::audio {

std::unique_ptr<AudioOutput> chooseAudioOutput(Terminal& terminal);

}  // namespace console::audio
