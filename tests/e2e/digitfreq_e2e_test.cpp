// DIGITFREQ in a pseudo-terminal on the sample DATA4: the whole report screen of the 4-digit
// game, checked against counts made here from the file itself.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;

// The first `count` lines of a data file, each as its numbers.
std::vector<std::vector<int>> firstDrawings(const std::string& path, int count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<int>> drawings;
  std::string line;
  while (static_cast<int>(drawings.size()) < count && std::getline(in, line)) {
    std::vector<int> numbers;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) {
      numbers.push_back(std::stoi(field));
    }
    drawings.push_back(numbers);
  }
  return drawings;
}

bool holds(const std::vector<int>& drawing, int value) {
  for (const int n : drawing) {
    if (n == value) return true;
  }
  return false;
}

// The number format: sign place, digits, one blank.
std::string numberText(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string at(std::string row, int column, const std::string& text) {
  row.resize(static_cast<std::size_t>(column - 1), ' ');
  return row + text;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Report rows for digits 0 to 9: hits, and the partner digit with the most drawings together
// (the lowest on a tie).
std::vector<std::string> reportRows(const std::vector<std::vector<int>>& drawings) {
  std::vector<std::string> rows;
  for (int v = 0; v <= 9; ++v) {
    int hits = 0;
    for (const auto& drawing : drawings) hits += holds(drawing, v) ? 1 : 0;
    int partner = 0;
    int best = -1;
    for (int m = 0; m <= 9; ++m) {
      if (m == v) continue;
      int together = 0;
      for (const auto& drawing : drawings) {
        together += holds(drawing, v) && holds(drawing, m) ? 1 : 0;
      }
      if (together > best) {
        best = together;
        partner = m;
      }
    }
    std::string row = at("", 6, numberText(v));
    row = at(row, 15, numberText(hits));
    row = at(row, 27, numberText(partner));
    rows.push_back(trimmed(at(row, 38, numberText(best))));
  }
  return rows;
}

TEST(DigitFreqE2e, FourDigitReportOfTheSampleDataFile) {
  constexpr int kDrawings = 300;
  e2e::PtyHarness run({e2e::binary("digitfreq")}, [] {
    e2e::PtyHarness::Options options;
    options.rows = 26;
    options.workDir = e2e::samplesDir();
    return options;
  }());
  // The start tune sounds before the help screen is drawn.
  ASSERT_TRUE(run.waitForText("Which digit game to run now: 3 or 4 ?", 10s)) << run.screen().text();
  run.type("4\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("NoSuch\r");  // a missing file: the recovery screen takes another name
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type(std::to_string(kDrawings) + "\r");
  ASSERT_TRUE(run.waitForText("Type the correct file name and path: ?")) << run.screen().text();
  run.type("DATA4\r");
  ASSERT_TRUE(run.waitForText("Press a key to continue...")) << run.screen().text();
  run.type(" ");
  ASSERT_TRUE(run.waitForText("Run it again for the 4-digit game (Yes/No) ?"))
      << run.screen().text();
  run.type("n");
  ASSERT_TRUE(run.waitForText("Check another DATA* file (Yes/No) ?")) << run.screen().text();

  std::vector<std::string> expected = {
      "                   4-DIGIT ANALYSIS",
      "                   Data file analyzed: DATA4",
      "                   Total drawings analyzed :  " + std::to_string(kDrawings),
      "",
      "    4 -      Total    Most drawn  Hits most",
      "    Digit    Hits     with # :    drawn with:",
      "",
  };
  for (const std::string& row :
       reportRows(firstDrawings(e2e::samplesDir() + "/DATA4", kDrawings))) {
    expected.push_back(row);
  }
  expected.insert(expected.end(), {"", "                ************", "",
                                   "          Run it again for the 4-digit game (Yes/No) ?",
                                   "          Check another DATA* file (Yes/No) ?"});
  const e2e::VtermScreen& screen = run.screen();
  for (int r = 1; r <= static_cast<int>(expected.size()); ++r) {
    EXPECT_EQ(screen.rowText(r), expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  EXPECT_EQ(screen.cell(22, 10).background, 7);
  EXPECT_EQ(screen.cell(22, 60).background, 7);  // the question's trailing blanks are marked
  EXPECT_NE(screen.cell(22, 61).background, 7);

  run.type("n");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_FALSE(run.screen().usedAlternateScreen());
  EXPECT_EQ(run.screen().rowText(8), expected[7]);
}

}  // namespace
