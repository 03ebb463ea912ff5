#pragma once
// An in-memory terminal with scripted keys, for testing every screen rule and dialogue.
//
// Keys come in bursts. A typed burst arrives when the program waits for input (a prompted
// entry, a key read); a burst pressed during work arrives at the next check point, waiting or
// not. A burst may wait for a text to stand on the screen, so that a test presses a key where
// the program has got to (a row drawn, a question asked), whatever the number of check points
// on the way. When the script has run out and the program waits, input has ended.

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue/RunProgram.h"
#include "console/screen/Screen.h"
#include "console/screen/Terminal.h"
#include "console/sound/AudioOutput.h"

namespace console::testing {

class ScriptedTerminal : public Terminal {
 public:
  // Keys typed when the program next waits for input; each call is one burst.
  ScriptedTerminal& type(std::string_view bytes);
  // Keys pressed while the program works: read at the next check point.
  ScriptedTerminal& pressDuringWork(std::string_view bytes);
  // Keys pressed during work on seeing what `shown` looks for on the screen: the first check
  // point that finds it is when it is seen, and the keys come at the next one, as a person's
  // do. A program that waits for a key takes them at once once it is shown.
  ScriptedTerminal& pressWhen(std::function<bool(const Screen&)> shown, std::string_view bytes);
  // The same on seeing `text` in any row.
  ScriptedTerminal& pressWhenShown(std::string_view text, std::string_view bytes);
  // Like a person (default): keys typed ahead of a Yes/No question are thrown away.
  void setDiscardsTypeAhead(bool discards) { discardsTypeAhead_ = discards; }

  void attach(Screen& screen) override { screen_ = &screen; }
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override { ++bells_; }
  void pause(std::chrono::milliseconds duration) override { paused_ += duration; }
  [[nodiscard]] bool discardsTypeAhead() const override { return discardsTypeAhead_; }
  [[nodiscard]] bool isInteractive() const override { return true; }
  [[nodiscard]] bool readsInputOnEveryCheck() const override { return true; }
  void finish(const Screen& screen) override;

  [[nodiscard]] int bells() const { return bells_; }
  [[nodiscard]] int presents() const { return presents_; }
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] std::chrono::milliseconds paused() const { return paused_; }
  [[nodiscard]] bool scriptUsedUp() const { return bursts_.empty(); }
  // The screen as it stood when the program ended.
  [[nodiscard]] const Screen& lastScreen() const { return lastScreen_; }

 private:
  struct Burst {
    std::string bytes;
    bool duringWork = false;
    std::function<bool(const Screen&)> shown;  // what the burst waits to see, if anything
    bool seen = false;                         // found at a check point
  };
  // Whether the front burst may be read now.
  [[nodiscard]] bool frontReady(std::chrono::milliseconds timeout);

  const Screen* screen_ = nullptr;  // the program's live screen
  std::deque<Burst> bursts_;
  bool discardsTypeAhead_ = true;
  int bells_ = 0;
  int presents_ = 0;
  bool finished_ = false;
  std::chrono::milliseconds paused_{0};
  Screen lastScreen_;
};

// Records every schedule it is asked to play, and plays nothing.
class RecordingAudio : public AudioOutput {
 public:
  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    (void)clock;
    plays_.push_back(schedule);
  }
  [[nodiscard]] const std::vector<std::vector<ToneEvent>>& plays() const { return plays_; }

 private:
  std::vector<std::vector<ToneEvent>> plays_;
};

// A program run on the scripted terminal: its exit status and last screen.
struct ScriptedRun {
  ScriptedTerminal terminal;
  RecordingAudio audio;
  int status = -1;
  Screen lastScreen;
};

// Runs `body` as program `name` with the keys of `script` and keeps the last screen; its data
// files are real files.
void runScripted(ScriptedRun& run, std::string_view name, const ProgramBody& body);

}  // namespace console::testing
