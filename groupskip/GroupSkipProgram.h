#pragma once
// The GROUPSKIP dialogue: intro screen with the file name and the count, two readings of the
// data file (the drawings, then the blocks of five), and rounds of six check numbers, each
// followed by the report and the question whether to check another drawing.

#include <cstdint>
#include <string>

#include "CheckNumbers.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace console {
class Console;
class TunePlayer;
}  // namespace console

namespace groupskip {

class GroupSkipProgram {
 public:
  GroupSkipProgram(console::Console& console, console::TunePlayer& tune)
      : console_(console), tune_(tune) {}

  // Ends only through the console's endings (No at the question, or an error).
  [[noreturn]] void run();

  // Frame, help text, and the prompts for the file name and the drawing count.
  void showIntroScreen();
  // Reads drawings 1 to N from the start of the file.
  void loadDrawings();
  // Reads the file again from its start into the blocks of five.
  void loadBlocks();
  // The entry screen, F10 armed: the six check numbers.
  void askCheckNumbers();
  // Returns on Yes; ends the program on No. Also where F10 lands.
  void askAnotherDrawing();

 private:
  void createTables();
  void checkOneDrawing();

  console::Console& console_;
  console::TunePlayer& tune_;
  std::string fileName_;
  std::int16_t drawingCount_ = 0;
  std::int16_t blockCount_ = 0;
  console::DrawingTable drawings_;
  console::GroupedTable blocks_;
  CheckNumbers checkNumbers_{};
};

}  // namespace groupskip
