// The tune notation read left to right: commands change the state as they come, and every note
// or pause becomes one event of the schedule. Blanks are ignored anywhere, letters may be of
// either case, and anything the notation does not know is error 5 like a value out of range.

#include "console/sound/TuneNotation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "console/base/ProgramError.h"

namespace console {
namespace {

constexpr int kSemitonesPerOctave = 12;
constexpr int kHighestOctave = 6;
constexpr int kLowestAudibleHz = 37;

// The twelve keys of octave 6 in whole hertz, C first; A of octave 2 is 440 Hz.
const std::array<double, kSemitonesPerOctave>& octaveSixHz() {
  static const std::array<double, kSemitonesPerOctave> table = [] {
    std::array<double, kSemitonesPerOctave> hz{};
    for (int semitone = 0; semitone < kSemitonesPerOctave; ++semitone) {
      const double exact = 440.0 * 16.0 * std::exp2((semitone - 9) / 12.0);
      hz[static_cast<std::size_t>(semitone)] = static_cast<double>(std::lround(exact));
    }
    return hz;
  }();
  return table;
}

// Lower octaves halve the octave-6 figure; rounding once at the end keeps E flat of octave 2
// at 311 Hz and F at 349 Hz, where rounding half up after every halving would drift upwards.
int keyHz(int octave, int semitone) {
  const double top = octaveSixHz()[static_cast<std::size_t>(semitone)];
  const int hz = static_cast<int>(std::lround(std::ldexp(top, octave - kHighestOctave)));
  return hz < kLowestAudibleHz ? 0 : hz;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class TuneReader {
 public:
  TuneReader(std::string_view text, TuneState& state) : text_(text), state_(state) {}

  std::vector<ToneEvent> read() {
    while (skipBlanks(), position_ < text_.size()) {
      command(upper(text_[position_++]));
    }
    return std::move(events_);
  }

 private:
  void command(char c) {
    switch (c) {
      case 'T':
        state_.tempo = requiredNumber(32, 255);
        break;
      case 'O':
        state_.octave = requiredNumber(0, kHighestOctave);
        break;
      case 'L':
        state_.length = requiredNumber(1, 64);
        break;
      case '<':
        state_.octave = std::max(0, state_.octave - 1);
        break;
      case '>':
        state_.octave = std::min(kHighestOctave, state_.octave + 1);
        break;
      case 'P': {
        const int length = requiredNumber(1, 64);
        pause(noteSeconds(length));
        break;
      }
      case 'N':
        numberedNote();
        break;
      case 'M':
        mode();
        break;
      default:
        if (c >= 'A' && c <= 'G') {
          letterNote(c);
        } else {
          fail();
        }
    }
  }

  void letterNote(char letter) {
    // Semitones above C of A..G.
    static constexpr std::array<int, 7> kFromC = {9, 11, 0, 2, 4, 5, 7};
    int semitone = kFromC[static_cast<std::size_t>(letter - 'A')];
    skipBlanks();
    if (position_ < text_.size()) {
      const char sign = text_[position_];
      if (sign == '#' || sign == '+') {
        if (letter == 'B' || letter == 'E') fail();
        ++semitone;
        ++position_;
      } else if (sign == '-') {
        if (letter == 'C' || letter == 'F') fail();
        --semitone;
        ++position_;
      }
    }
    const int written = number().value_or(0);
    if (written > 64) fail();
    const int length = written == 0 ? state_.length : written;
    sound(keyHz(state_.octave, semitone), noteSeconds(length));
  }

  // N counts semitones from C of octave 0 (N1) up to B of octave 6 (N84); N0 is a rest.
  void numberedNote() {
    const int n = requiredNumber(0, kHighestOctave * kSemitonesPerOctave + kSemitonesPerOctave);
    const double seconds = noteSeconds(state_.length);
    if (n == 0) {
      pause(seconds);
    } else {
      sound(keyHz((n - 1) / kSemitonesPerOctave, (n - 1) % kSemitonesPerOctave), seconds);
    }
  }

  void mode() {
    skipBlanks();
    if (position_ >= text_.size()) fail();
    switch (upper(text_[position_++])) {
      case 'N':
        state_.articulation = Articulation::Normal;
        break;
      case 'L':
        state_.articulation = Articulation::Legato;
        break;
      case 'S':
        state_.articulation = Articulation::Staccato;
        break;
      case 'F':
        state_.musicMode = MusicMode::Foreground;
        break;
      case 'B':
        state_.musicMode = MusicMode::Background;
        break;
      default:
        fail();
    }
  }

  // Length 1/n of a whole note with the dots that follow it: each dot adds half of what the
  // one before it added.
  double noteSeconds(int length) {
    const double plain = 240.0 / (state_.tempo * length);
    double total = plain;
    double added = plain / 2;
    while (skipBlanks(), position_ < text_.size() && text_[position_] == '.') {
      ++position_;
      total += added;
      added /= 2;
    }
    return total;
  }

  void sound(int hz, double seconds) {
    double share = 7.0 / 8.0;
    if (state_.articulation == Articulation::Legato) share = 1.0;
    if (state_.articulation == Articulation::Staccato) share = 3.0 / 4.0;
    const double soundSeconds = seconds * share;
    events_.push_back({hz, soundSeconds, seconds - soundSeconds});
  }

  void pause(double seconds) { events_.push_back({0, 0.0, seconds}); }

  std::optional<int> number() {
    skipBlanks();
    std::optional<int> value;
    while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
      // Capped: any figure this large is out of every range anyway.
      value = std::min(value.value_or(0) * 10 + (text_[position_] - '0'), 100000);
      ++position_;
    }
    return value;
  }

  int requiredNumber(int lowest, int highest) {
    const std::optional<int> value = number();
    if (!value || *value < lowest || *value > highest) fail();
    return *value;
  }

  void skipBlanks() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }

  [[noreturn]] static void fail() {
    throw ProgramError{ErrorCode::IllegalFunctionCall, FailPlace::here()};
  }

  std::string_view text_;
  std::size_t position_ = 0;
  TuneState& state_;
  std::vector<ToneEvent> events_;
};

}  // namespace

std::vector<ToneEvent> scheduleTune(std::string_view text, TuneState& state) {
  return TuneReader(text, state).read();
}

}  // namespace console
