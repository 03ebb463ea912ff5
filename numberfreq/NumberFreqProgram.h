#pragma once
// NUMBERFREQ's dialogue: help screen and three questions, loading of the drawings, the report
// printed line by line while it is computed, and the run-again question. F10, armed before
// every loading, drops the run's work and goes to the run-again question.

#include <cstdint>
#include <string>

#include "console/data/DrawingTable.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"

namespace numberfreq {

class NumberFreqProgram {
 public:
  NumberFreqProgram(console::Console& console, console::TunePlayer& tune);
  void run();

 private:
  void showHelpScreen();
  void askSettings();
  [[nodiscard]] console::DrawingTable loadDrawings();
  void printReportHead();
  void printReport(const console::DrawingTable& drawings);
  [[nodiscard]] bool askRunAgain();

  console::Console& console_;
  console::TunePlayer& tune_;
  std::int16_t gameSize_ = 0;
  std::string fileName_;
  std::int16_t drawingCount_ = 0;
};

}  // namespace numberfreq
