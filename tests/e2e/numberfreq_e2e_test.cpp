// NUMBERFREQ in a pseudo-terminal on the sample DATA6: the whole report screen, checked
// against counts made here from the file itself.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "ProgramRun.h"
#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;

TEST(NumberFreqE2e, ReportOfTheSampleDataFile) {
  constexpr int kGameSize = 10;  // a report that fits the screen without scrolling
  constexpr int kDrawings = 200;
  e2e::PtyHarness run({e2e::binary("numberfreq")}, e2e::inDir(e2e::samplesDir()));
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
  for (const std::string& row : e2e::frequencyRows(
           e2e::firstDrawings(e2e::samplesDir() + "/DATA6", kDrawings), 1, kGameSize)) {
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
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
  // The report stays on the screen after the end.
  EXPECT_EQ(run.screen().rowText(8), expected[7]);
}

}  // namespace

namespace {

TEST(NumberFreqE2e, EveryReportLineCanBeScrolledBackToAsInTheTranscript) {
  // 49 numbers: the report scrolls its head and its first lines off the screen.
  e2e::PtyHarness run({e2e::binary("numberfreq")}, e2e::inDir(e2e::samplesDir()));
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  run.type("49\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type("100\r");
  ASSERT_TRUE(run.waitForText("Run it again (Yes/No) ?")) << run.screen().text();
  run.type("n");
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));

  const e2e::PipeResult batch = e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n100\nn",
                                                  {.workDir = e2e::samplesDir()});
  ASSERT_EQ(batch.exitCode, 0) << batch.errors;
  EXPECT_EQ(run.screen().historyAndText(), batch.output);
  EXPECT_NE(batch.output.find("LOTTO ANALYSIS"), std::string::npos);
}

}  // namespace
