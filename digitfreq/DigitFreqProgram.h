#pragma once
// DIGITFREQ's dialogue: help screen, the game question (3 or 4 digits), the file and count
// boxes, loading, the ten-line report, then the run-again question for the same game and the
// check-another question that goes back to the game question.

#include <cstdint>
#include <string>

#include "console/data/DrawingTable.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"

namespace digitfreq {

class DigitFreqProgram {
 public:
  DigitFreqProgram(console::Console& console, console::TunePlayer& tune);
  void run();

 private:
  void showHelpScreen();
  [[nodiscard]] std::int16_t askGame();
  void askSettings();
  [[nodiscard]] console::DrawingTable loadDrawings();
  void printReportHead();
  void printReport(const console::DrawingTable& drawings);
  [[nodiscard]] bool askRunAgain();
  [[nodiscard]] bool askCheckAnother();

  console::Console& console_;
  console::TunePlayer& tune_;
  std::int16_t game_ = 0;  // digits per drawing: 3 or 4
  std::string fileName_;
  std::int16_t drawingCount_ = 0;
};

}  // namespace digitfreq
