// NUMBERFREQ in a pseudo-terminal on the sample DATA6: the whole report screen, checked
// against counts made here from the file itself.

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

// Report rows for numbers 1 to G: hits, and the partner with the most drawings together
// (the lowest on a tie, the lowest other number when none).
std::vector<std::string> reportRows(const std::vector<std::vector<int>>& drawings, int gameSize) {
  std::vector<std::string> rows;
  for (int n = 1; n <= gameSize; ++n) {
    int hits = 0;
    for (const auto& drawing : drawings) hits += holds(drawing, n) ? 1 : 0;
    int partner = 0;
    int best = -1;
    for (int m = 1; m <= gameSize; ++m) {
      if (m == n) continue;
      int together = 0;
      for (const auto& drawing : drawings) {
        together += holds(drawing, n) && holds(drawing, m) ? 1 : 0;
      }
      if (together > best) {
        best = together;
        partner = m;
      }
    }
    std::string row = at("", 6, numberText(n));
    row = at(row, 15, numberText(hits));
    row = at(row, 27, numberText(partner));
    rows.push_back(trimmed(at(row, 38, numberText(best))));
  }
  return rows;
}

TEST(NumberFreqE2e, ReportOfTheSampleDataFile) {
  constexpr int kGameSize = 10;  // a report that fits the screen without scrolling
  constexpr int kDrawings = 200;
  e2e::PtyHarness run({e2e::binary("numberfreq")}, [] {
    e2e::PtyHarness::Options options;
    options.rows = 26;
    options.workDir = e2e::samplesDir();
    return options;
  }());
  // The start tune sounds before the help screen is drawn.
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  EXPECT_EQ(run.screen().rowText(3),
            "║   This program counts how many times each lotto number                       ║");
  run.type(std::to_string(kGameSize) + "\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  EXPECT_EQ(run.screen().cell(18, 46).background, 7);  // the file name is asked marked
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type(std::to_string(kDrawings) + "\r");
  ASSERT_TRUE(run.waitForText("Run it again (Yes/No) ?")) << run.screen().text();

  std::vector<std::string> expected = {
      "                   LOTTO ANALYSIS",
      "                   Data file analyzed: DATA6",
      "                   Total drawings analyzed:  " + std::to_string(kDrawings),
      "",
      "    Lotto    Total    Most drawn  Hits most",
      "    Number   Hits     with # :    drawn with:",
      "",
  };
  for (const std::string& row :
       reportRows(firstDrawings(e2e::samplesDir() + "/DATA6", kDrawings), kGameSize)) {
    expected.push_back(row);
  }
  expected.insert(expected.end(),
                  {"", "              ***************", "", "     Run it again (Yes/No) ?"});
  const e2e::VtermScreen& screen = run.screen();
  for (int r = 1; r <= static_cast<int>(expected.size()); ++r) {
    EXPECT_EQ(screen.rowText(r), expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  EXPECT_EQ(screen.cell(21, 1).background, 7);
  EXPECT_EQ(screen.cell(21, 1).foreground, 0);
  EXPECT_NE(screen.cell(21, 30).background, 7);

  run.type("n");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_FALSE(run.screen().usedAlternateScreen());
  // The report stays on the screen after the end.
  EXPECT_EQ(run.screen().rowText(8), expected[7]);
}

}  // namespace
