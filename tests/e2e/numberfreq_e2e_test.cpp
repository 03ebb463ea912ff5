// NUMBERFREQ in a pseudo-terminal on the sample DATA6: the whole report screen, checked
// against counts made here from the file itself. A report whose standard output cannot be
// written: never an ending of success. A huge sparse file read to its end at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "ProgramRun.h"
#include "PtyHarness.h"
#include "tests/support/TempDir.h"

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

// The program started by a shell that first redirects its output as `shell` says.
e2e::PipeResult reportThrough(const std::string& shell, std::string_view keys,
                              bool outputUnread = false) {
  return e2e::runWithPipes({"/bin/sh", "-c", shell + "; exec \"$0\"", e2e::binary("numberfreq")},
                           keys, {.workDir = e2e::samplesDir(), .outputUnread = outputUnread});
}

constexpr std::string_view kWholeRun = "49\nDATA6\n100\nn";

TEST(NumberFreqE2e, AReportThatCannotBeWrittenEndsWithStatus4AndOneMessage) {
  struct Case {
    std::string shell;
    bool outputUnread;
    std::string error;
  };
  for (const Case& c : {Case{"exec >/dev/full", false, "No space left on device"},
                        Case{"exec >&-", false, "Bad file descriptor"},
                        // SIGPIPE ignored by the caller: the broken pipe comes as EPIPE.
                        Case{"trap '' PIPE", true, "Broken pipe"}}) {
    SCOPED_TRACE(c.shell);
    const e2e::PipeResult run = reportThrough(c.shell, kWholeRun, c.outputUnread);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.errors, "NUMBERFREQ: standard output could not be written: " + c.error + "\n");
  }
}

TEST(NumberFreqE2e, ALostReportKeepsTheStatusOfAnEndingThatIsNoSuccess) {
  const e2e::PipeResult run = reportThrough("exec >/dev/full", "49\nDATA6\n100\n");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 3);  // the input ended at the run-again question
  EXPECT_EQ(run.errors,
            "NUMBERFREQ: input ended while a key or an entry was awaited\n"
            "NUMBERFREQ: standard output could not be written: No space left on device\n");
}

TEST(NumberFreqE2e, AReaderThatHasGoneEndsTheReportQuietly) {
  // As in `numberfreq | head -1`: the conventional end by SIGPIPE, and nothing said.
  const e2e::PipeResult run = reportThrough(":", kWholeRun, true);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.termSignal, SIGPIPE);
  EXPECT_EQ(run.errors, "");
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

// 20 GB of one hole: a single field of zero bytes, past its limit from the first buffer on, so
// the rest is not scanned; the ending is that of a file with too few numbers.
TEST(NumberFreqE2e, AHugeSparseFileIsReadToItsEndAtOnce) {
  const console::testing::TempDir dir;
  dir.write("big", "");
  ASSERT_EQ(::truncate(dir.file("big").c_str(), off_t{20} * 1024 * 1024 * 1024), 0);
  e2e::PtyHarness run({e2e::binary("numberfreq")}, e2e::inDir(dir.path()));
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?")) << run.screen().text();
  run.type("49\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("big\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type("100\r");
  ASSERT_TRUE(run.waitForText("Input past end of file in module NUMBERFREQ at address "))
      << run.screen().text();
  e2e::expectFatalExit(run);
}

}  // namespace
