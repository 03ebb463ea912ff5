#pragma once
// The DIGITSPAN dialogue: help screen, the game (3 or 4 digits), the data file and the count,
// three readings of the file (the drawings, the groups of three, the groups of two), then
// rounds of one combination typed digit by digit, each followed by its report and the
// questions whether to search another combination and whether to check another file.

#include <cstdint>
#include <string>

#include "DigitCombination.h"
#include "DigitTables.h"

namespace console {
class Console;
class TunePlayer;
}  // namespace console

namespace digitspan {

class DigitSpanProgram {
 public:
  DigitSpanProgram(console::Console& console, console::TunePlayer& tune)
      : console_(console), tune_(tune) {}

  // Ends only through the console's endings (No at the file question, or an error).
  [[noreturn]] void run();

  // The full-screen frame and the help text.
  void showHelpScreen();
  // The game box until 3 or 4 is typed; any other answer plays the first phrase.
  void askGameKind();
  // The boxes for the data file name and the count of drawings.
  void askFileAndCount();
  // Creates the three tables for N drawings and fills each from the start of the file.
  void loadTables();
  // The entry screen: one digit per position.
  void askCombination();
  void reportThreeDigitRanges();
  void reportFourDigitRanges();
  // True on Yes (another combination against the same tables).
  bool askAnotherCombination();
  // Returns on Yes, with the tables released and the screen cleared; ends the program on No.
  void askAnotherFile();

 private:
  void showReport();
  void releaseTables();

  console::Console& console_;
  console::TunePlayer& tune_;
  int digitCount_ = 0;
  std::string fileName_;
  std::int16_t drawingCount_ = 0;
  std::int16_t tripleCount_ = 0;
  std::int16_t pairCount_ = 0;
  DigitTables tables_;
  DigitCombination combination_;
};

}  // namespace digitspan
