#pragma once
// The tune notation (T, O, L, <, >, notes A-G with # + -, lengths, dots, P, N, MN ML MS MF MB)
// turned into a schedule of tones and silences.

#include <string_view>
#include <vector>

namespace console {

inline constexpr std::string_view kTuneFirstPhrase = "T180 O2 P2 P8 L8 GGG L2 E-";
inline constexpr std::string_view kTuneSecondPhrase = "P24 P8 L8 FFF L2 D";

enum class Articulation { Normal, Legato, Staccato };
// Foreground: a play returns when the tune has sounded; background would queue it (MF, MB).
enum class MusicMode { Foreground, Background };

// Kept for the whole run and changed by every tune played.
struct TuneState {
  int tempo = 120;  // quarter notes per minute
  int octave = 4;
  int length = 4;  // default note length, 1/n of a whole note
  Articulation articulation = Articulation::Normal;
  MusicMode musicMode = MusicMode::Foreground;
};

// One note or pause: `frequencyHz` sounds (0: silence) for `soundSeconds`, then silence.
struct ToneEvent {
  int frequencyHz = 0;
  double soundSeconds = 0;
  double silentSeconds = 0;
};

// Interprets the text; throws ProgramError 5 for a value out of range or a note that does
// not exist (B#, C-, E#, F-).
std::vector<ToneEvent> scheduleTune(std::string_view text, TuneState& state);

}  // namespace console
