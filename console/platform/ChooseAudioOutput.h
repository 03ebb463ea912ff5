#pragma once
// Where a program's tunes sound: the platform's sound card when someone watches (which falls
// back on the terminal bell, the timing kept, when no device answers), and nothing at all,
// taking no time, when nobody watches.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {

class Terminal;

// The platform's sound card for a terminal: audio/PlayerAudio, windows/WaveOutAudio.
using SoundCardMaker = std::unique_ptr<AudioOutput> (*)(Terminal& terminal);

std::unique_ptr<AudioOutput> chooseAudioOutput(Terminal& terminal, SoundCardMaker makeSoundCard);

}  // namespace console
