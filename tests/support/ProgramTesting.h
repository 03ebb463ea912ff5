#pragma once
// Helpers shared by the tests of several programs: expected screen rows (code page 437, 80
// bytes), screens laid out from texts at their columns, the tones of a played tune, drawing
// tables from literal drawings, and the frequency report computed the long way.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/data/DrawingTable.h"
#include "console/dialogue/RunProgram.h"
#include "console/screen/Screen.h"
#include "console/sound/AudioOutput.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace console::testing {

// An 80-byte row with `text` placed at `column`.
std::string place(std::string row, int column, std::string_view text);
std::string blankRow();
// `row` from column 1 on a blank row.
std::string text(std::string_view row);
// A box edge: `left`, `width` double lines, `right`.
std::string edge(char left, int width, char right);
// A row inside the full-screen frame, `inside` at `column`.
std::string framed(int column = 2, std::string_view inside = "");
// A frequency report line as the tab stops 6, 15, 27 and 38 and the number format place it.
std::string reportRow(int value, int hits, int partner, int count);

// Texts at their columns, CP437, by row.
using RowTexts = std::vector<std::pair<int, std::string>>;
using ScreenTexts = std::map<int, RowTexts>;
// Every row as expected: blank, or the full-screen frame, with `texts` laid over it.
void expectScreen(const Screen& screen, const ScreenTexts& texts, bool framed = true);

bool marked(const Screen& screen, int row, int column);
// Columns `first` to `last` of `row` all in `colors`.
void expectColors(const Screen& screen, int row, int first, int last, Colors colors);

// Each entry typed with Enter, one burst each.
ScriptedTerminal& enter(ScriptedTerminal& terminal, const std::vector<std::string>& entries);

// The tones of a schedule, in Hz (0 for a pause).
std::vector<int> frequencies(const std::vector<ToneEvent>& schedule);
inline const std::vector<int> kStartTune = {0, 0, 392, 392, 392, 311, 0, 0, 349, 349, 349, 294};
inline const std::vector<int> kFirstPhrase = {0, 0, 392, 392, 392, 311};
inline const std::vector<int> kSecondPhrase = {0, 0, 349, 349, 349, 294};

// A program's dialogue on the scripted terminal, run in a temporary working folder.
class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest(std::string_view name, ProgramBody body);

  // Runs the program with the keys scripted on `run_` (or on `run`).
  void runProgram() { runProgram(run_); }
  void runProgram(ScriptedRun& run) const;
  // Row `r` of the last screen: the 80 bytes, or as UTF-8 without its trailing blanks.
  [[nodiscard]] std::string row(int r) const { return run_.lastScreen.rowText(r); }
  [[nodiscard]] std::string trimmed(int r) const { return rowUtf8(run_.lastScreen, r); }
  [[nodiscard]] std::string textAt(int r, int column, int length) const {
    return console::testing::textAt(run_.lastScreen, r, column, length);
  }
  void expectColors(int r, int first, int last, Colors colors) const {
    console::testing::expectColors(run_.lastScreen, r, first, last, colors);
  }
  // Rows 1 on of the last screen.
  void expectRows(const std::vector<std::string>& expected) const;

  TempDir dir_;
  WorkingDirectory workingDirectory_;
  ScriptedRun run_;

 private:
  std::string name_;
  ProgramBody body_;
};

using Drawings = std::vector<std::vector<std::int16_t>>;
// A table of `positions` numbers a drawing, filled from `drawings`.
DrawingTable drawingTable(int positions, const Drawings& drawings);

struct FrequencyLine {
  int value = 0;
  int hits = 0;
  int partner = 0;
  int count = 0;
};
// The frequency report computed the long way: for every value from `first` to `last`, a
// partner list filled with the other values in ascending order and exchange-sorted after every
// entry, entry 1 reported (partner 0, count 0 when the list is empty).
std::vector<FrequencyLine> exchangeSortReport(const DrawingTable& table, int first, int last);

}  // namespace console::testing
