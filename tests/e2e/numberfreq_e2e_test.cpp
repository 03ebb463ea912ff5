// NUMBERFREQ in a pseudo-terminal on the sample DATA6: the whole report screen, checked
// against counts made here from the file itself. A report whose standard output cannot be
// written: never an ending of success. A huge sparse file read to its end at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// Answers a whole run on DATA6 (49 numbers, 100 drawings, no second run); `atEachScreen`
// looks at the terminal whenever the program waits for an answer, and once it has ended.
void answerAWholeRun(e2e::PtyHarness& run,
                     const std::function<void(std::string_view)>& atEachScreen) {
  const std::pair<std::string_view, std::string_view> steps[] = {
      {"game (40, 44, 45, 49, 52...)  ?", "49\r"},
      {"Enter DATA file to process... ?", "DATA6\r"},
      {"How many past drawings to analyze:  ?", "100\r"},
      {"Run it again (Yes/No) ?", "n"},
  };
  for (const auto& [question, answer] : steps) {
    ASSERT_TRUE(run.waitForText(question, 10s)) << run.screen().text();
    run.settle(30ms);
    atEachScreen(question);
    run.type(answer);
  }
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
  atEachScreen("the end");
}

TEST(NumberFreqE2e, EveryReportLineCanBeScrolledBackToAsInTheTranscript) {
  const e2e::PipeResult batch = e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n100\nn",
                                                  {.workDir = e2e::samplesDir()});
  ASSERT_EQ(batch.exitCode, 0) << batch.errors;
  ASSERT_NE(batch.output.find("LOTTO ANALYSIS"), std::string::npos);
  // 49 numbers: the report scrolls its head and its first lines off the screen. With standard
  // output in a file, the live screen keeps the same history, and the file gets the transcript.
  const console::testing::TempDir dir;
  for (const std::string& report : {std::string(), dir.file("report.txt")}) {
    SCOPED_TRACE(report.empty() ? "on the terminal" : "with standard output in a file");
    e2e::PtyHarness::Options options = e2e::inDir(e2e::samplesDir());
    options.stdoutPath = report;
    e2e::PtyHarness run({e2e::binary("numberfreq")}, options);
    answerAWholeRun(run, [](std::string_view) {});
    EXPECT_EQ(run.screen().historyAndText(), batch.output);
    if (!report.empty()) {
      EXPECT_EQ(dir.read("report.txt"), batch.output);
    }
  }
}

// Every cell right of column 80 or below row 25, on the screen and in the history, is a blank
// in the terminal's own colours; the screen's own blanks are black.
void expectMarginsUntouched(const e2e::VtermScreen& terminal) {
  auto untouched = [](const e2e::CellView& cell) {
    return cell.text == " " && cell.foreground == e2e::kDefaultForeground &&
           cell.background == e2e::kDefaultBackground;
  };
  for (int row = 1; row <= terminal.rows(); ++row) {
    for (int column = row > 25 ? 1 : 81; column <= terminal.columns(); ++column) {
      ASSERT_TRUE(untouched(terminal.cell(row, column))) << row << "," << column;
    }
  }
  for (std::size_t line = 0; line < terminal.scrollbackCells().size(); ++line) {
    const auto& cells = terminal.scrollbackCells()[line];
    for (std::size_t column = 80; column < cells.size(); ++column) {
      ASSERT_TRUE(untouched(cells[column])) << "history line " << line + 1 << ", " << column + 1;
    }
  }
}

TEST(NumberFreqE2e, AWideTallTerminalKeepsItsOwnColoursOutsideTheScreen) {
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.rows = 40, .columns = 100, .workDir = e2e::samplesDir()});
  answerAWholeRun(run, [&run](std::string_view when) {
    SCOPED_TRACE(when);
    const e2e::VtermScreen& screen = run.screen();
    expectMarginsUntouched(screen);
    if (when == "the end") return;
    EXPECT_EQ(screen.cell(25, 80).background, 0);  // the screen itself is black
    if (when != "Run it again (Yes/No) ?") return;
    // A window too small, then large again: the request and the redraw stay in their place.
    run.resize(20, 60);
    ASSERT_TRUE(run.waitForText("Please make the terminal at least 80 columns by 25 rows"));
    run.settle(30ms);
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 60; ++column) {
        ASSERT_EQ(run.screen().cell(row, column).background, e2e::kDefaultBackground);
      }
    }
    run.resize(40, 100);
    ASSERT_TRUE(run.waitForText("Run it again (Yes/No) ?")) << run.screen().text();
    run.settle(30ms);
    expectMarginsUntouched(run.screen());
  });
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

// The report lines that reached the terminal, on its screen and in its history.
int reportLinesShown(const e2e::VtermScreen& terminal) {
  static const std::regex reportLine(R"( +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+)");
  std::istringstream lines(terminal.historyAndText());
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    count += std::regex_match(line, reportLine) ? 1 : 0;
  }
  return count;
}

// A report of 32,767 lines is worked out far faster than a terminal shows it. The terminal here
// reads behind the program (its reader takes the output only while the test looks at it), as
// a slow link or a busy terminal does: F10 pressed once the report's first lines are shown
// still stops it, and what follows is only what was already on its way.
TEST(NumberFreqE2e, F10StopsAReportTheTerminalHasNotYetShown) {
  constexpr int kGameSize = 32767;
  e2e::PtyHarness run({e2e::binary("numberfreq")}, e2e::inDir(e2e::samplesDir()));
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?")) << run.screen().text();
  run.type(std::to_string(kGameSize) + "\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type("100\r");
  ASSERT_TRUE(run.waitFor([](const e2e::VtermScreen& s) { return reportLinesShown(s) > 0; }, 10s))
      << run.screen().text();
  run.type(e2e::kF10);
  ASSERT_TRUE(run.waitForText("Run it again (Yes/No) ?", 60s)) << run.screen().text();
  const int shown = reportLinesShown(run.screen());
  std::cout << "report lines shown before the question: " << shown << "\n";
  // The terminal's buffers (the pseudo-terminal's and the reader's, some 130 KB) hold a few
  // thousand lines; the rest of the report is never drawn.
  EXPECT_LT(shown, kGameSize / 4);
  EXPECT_EQ(run.screen().rowText(25).find("***************"), std::string::npos);
  run.type("n");
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
}

}  // namespace
