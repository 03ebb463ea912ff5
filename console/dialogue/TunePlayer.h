#pragma once
// The player that sounds a tune written in the notation, on the console's clock: its waits
// watch the keyboard, so Ctrl-C and F10 are taken while it sounds.

#include <string_view>

#include "console/sound/TuneNotation.h"

namespace console {

class Console;
class AudioOutput;

class TunePlayer {
 public:
  TunePlayer(Console& console, AudioOutput& audio) : console_(console), audio_(audio) {}
  // Sounds the tune and returns when it has finished.
  void play(std::string_view text);
  // The programs' opening tune: the two phrases played as one tune string.
  void playOpeningTune();
  [[nodiscard]] const TuneState& state() const { return state_; }

 private:
  Console& console_;
  AudioOutput& audio_;
  TuneState state_;
};

}  // namespace console
