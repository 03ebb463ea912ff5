#pragma once
// The RANDFILL dialogue: the help screen, the game size and the count, then the combinations
// appended to "DATA" with a running count on the screen. F10 leads to the run-again question
// from the start on; a Yes asks the two questions again below.

#include <cstdint>
#include <functional>
#include <memory>

#include "RandomSource.h"

namespace console {
class Console;
}  // namespace console

namespace randfill {

class RandFillProgram {
 public:
  // Called at the start of every generation, so that each one is seeded afresh.
  using SourceFactory = std::function<std::unique_ptr<RandomSource>()>;

  explicit RandFillProgram(console::Console& console,
                           SourceFactory makeSource = makeClockSeededSource)
      : console_(console), makeSource_(std::move(makeSource)) {}

  // Ends only through the console's endings: after a completed generation, on No at the
  // run-again question, or on an error.
  [[noreturn]] void run();

  // Appends `total` combinations (at least one) of a game of `gameSize` numbers to "DATA",
  // then shows how many were written; an error ending when "DATA" no longer names the file
  // they went to.
  void generate(std::int16_t gameSize, std::int16_t total);

 private:
  struct Answers {
    std::int16_t gameSize = 0;
    std::int16_t total = 0;
  };

  void showHelpScreen();
  Answers askQuestions();
  std::int16_t askGameSize();
  std::int16_t askTotal();
  // Returns on Yes; ends the program on No. Where F10 lands.
  void askRunAgain();
  [[noreturn]] void reportReplacedFile();
  [[noreturn]] void reportOverwrittenLines(std::int16_t lost);

  console::Console& console_;
  SourceFactory makeSource_;
};

}  // namespace randfill
