// DIGITFREQ in a pseudo-terminal on the sample DATA4: the whole report screen of the 4-digit
// game, checked against counts made here from the file itself.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;

TEST(DigitFreqE2e, FourDigitReportOfTheSampleDataFile) {
  constexpr int kDrawings = 300;
  e2e::PtyHarness run({e2e::binary("digitfreq")}, e2e::inDir(e2e::samplesDir()));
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
       e2e::frequencyRows(e2e::firstDrawings(e2e::samplesDir() + "/DATA4", kDrawings), 0, 9)) {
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
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
  EXPECT_EQ(run.screen().rowText(8), expected[7]);
}

}  // namespace
