#pragma once
// The tunes through the page's Web Audio: every note of a tune scheduled at once on the audio
// context's own clock, so that none is late however busy the page is, and the program waits on
// its tune clock (watching the keyboard) until the last note has been heard. Ctrl-C silences
// what is still to sound. Where the browser does not allow sound yet (no click or key on the
// page so far), the bell takes the tune with its timing kept, and the page shows each ring.

#include <memory>

#include "console/sound/AudioOutput.h"

namespace console {
class Terminal;
}  // namespace console

namespace console::web {

std::unique_ptr<AudioOutput> makeWebAudioOutput(Terminal& terminal);

}  // namespace console::web
