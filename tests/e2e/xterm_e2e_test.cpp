// NUMBERFREQ in real desktop terminals on a virtual X display, their own history read out whole:
// xterm driven with xdotool, and a VTE widget (the engine of GNOME Terminal and others) driven
// by tests/e2e/vte_history.py. Where Xvfb or the terminal cannot start the test says SKIPPED.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "PipeRun.h"
#include "PtyHarness.h"
#include "XtermUnderXvfb.h"

namespace {

using namespace std::chrono_literals;

// The lines without their trailing blanks, and without the empty lines at the end: xterm keeps
// the blanks that were written, a transcript does not.
std::string trimmed(const std::string& text) {
  std::istringstream lines(text);
  std::string all;
  for (std::string line; std::getline(lines, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
  }
  while (all.size() >= 2 && all.substr(all.size() - 2) == "\n\n") all.pop_back();
  return all;
}

std::string numbers(int first, int last) {
  std::string lines;
  for (int n = first; n <= last; ++n) lines += std::to_string(n) + "\n";
  return lines;
}

// Waits for the file the command's shell makes once the program has ended.
bool ended(const std::string& marker) {
  for (int tries = 0; tries < 100 && !std::filesystem::exists(marker); ++tries) {
    std::this_thread::sleep_for(50ms);
  }
  return std::filesystem::exists(marker);
}

TEST(XtermE2e, HistoryHoldsTheShellsLinesThenTheTranscriptOfTheRun) {
  const e2e::PipeResult batch = e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n100\nn",
                                                  {.workDir = e2e::samplesDir()});
  ASSERT_EQ(batch.exitCode, 0) << batch.errors;

  const console::testing::TempDir quiet;  // no sound server: the tune rings the bell
  e2e::XtermUnderXvfb xterm(
      {"/bin/sh", "-c", R"(seq 1 40; "$0"; : > "$1")", e2e::binary("numberfreq"),
       quiet.file("ended")},
      {.workDir = e2e::samplesDir(),
       .env = {"XDG_RUNTIME_DIR=" + quiet.path(), "PULSE_SERVER=unix:" + quiet.file("none")}});
  if (!xterm.running()) GTEST_SKIP() << xterm.whyNot();

  const std::pair<std::string_view, std::string_view> steps[] = {
      {"game (40, 44, 45, 49, 52...)  ?", "49\r"},
      {"Enter DATA file to process... ?", "DATA6\r"},
      {"How many past drawings to analyze:  ?", "100\r"},
      {"Run it again (Yes/No) ?", "n"},
  };
  for (const auto& [question, answer] : steps) {
    ASSERT_TRUE(xterm.waitForText(question)) << xterm.history();
    xterm.type(answer);
  }
  ASSERT_TRUE(ended(quiet.file("ended"))) << xterm.history();
  EXPECT_EQ(trimmed(xterm.history()), numbers(1, 40) + batch.output);
}

// At the run-again question the window shrinks (its height alone, or both sides) and grows back:
// the history then holds every row of the run once, as without the resize.
TEST(XtermE2e, AShrinkAndAGrowLeaveEveryRowInTheHistoryOnce) {
  const e2e::PipeResult batch = e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n100\nn",
                                                  {.workDir = e2e::samplesDir()});
  ASSERT_EQ(batch.exitCode, 0) << batch.errors;
  for (const auto& [columns, rows] : {std::pair{80, 20}, {60, 20}}) {
    SCOPED_TRACE("shrunk to " + std::to_string(columns) + "x" + std::to_string(rows));
    const console::testing::TempDir quiet;  // no sound server: the tune rings the bell
    e2e::XtermUnderXvfb xterm(
        {"/bin/sh", "-c", R"("$0"; : > "$1")", e2e::binary("numberfreq"), quiet.file("ended")},
        {.workDir = e2e::samplesDir(),
         .env = {"XDG_RUNTIME_DIR=" + quiet.path(), "PULSE_SERVER=unix:" + quiet.file("none")}});
    if (!xterm.running()) GTEST_SKIP() << xterm.whyNot();
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"game (40, 44, 45, 49, 52...)  ?", "49\r"},
        {"Enter DATA file to process... ?", "DATA6\r"},
        {"How many past drawings to analyze:  ?", "100\r"},
    };
    for (const auto& [question, answer] : steps) {
      ASSERT_TRUE(xterm.waitForText(question)) << xterm.history();
      xterm.type(answer);
    }
    ASSERT_TRUE(xterm.waitForText("Run it again (Yes/No) ?")) << xterm.history();
    constexpr std::string_view kRequest = "Please make the terminal at least 80 columns by 25 rows";
    xterm.resize(columns, rows);
    ASSERT_TRUE(xterm.waitForText(kRequest)) << xterm.history();
    xterm.resize(80, 25);
    ASSERT_TRUE(xterm.waitForHistory([&](const std::string& history) {
      return history.find(kRequest) == std::string::npos &&
             history.find("Run it again (Yes/No) ?") != std::string::npos;
    })) << xterm.history();
    xterm.type("n");
    ASSERT_TRUE(ended(quiet.file("ended"))) << xterm.history();
    EXPECT_EQ(trimmed(xterm.history()), batch.output);
  }
}

// The same in a VTE widget: it rewraps its lines when it narrows, and pushes rows into its
// history when it shrinks with the cursor low.
TEST(VteE2e, AShrinkAndAGrowLeaveEveryRowInTheHistoryOnce) {
  const e2e::PipeResult batch = e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n100\nn",
                                                  {.workDir = e2e::samplesDir()});
  ASSERT_EQ(batch.exitCode, 0) << batch.errors;
  for (const std::string shrunk : {"80x20", "60x20"}) {
    SCOPED_TRACE("shrunk to " + shrunk);
    const console::testing::TempDir quiet;  // no sound server: the tune rings the bell
    const e2e::PipeResult vte = e2e::runWithPipes(
        {"/usr/bin/python3",
         "-W",
         "ignore",
         std::string(SUITE_E2E_DIR) + "/vte_history.py",
         "--workdir",
         e2e::samplesDir(),
         "--step",
         "game (40, 44, 45, 49, 52...)  ?=49\\r",
         "--step",
         "Enter DATA file to process... ?=DATA6\\r",
         "--step",
         "How many past drawings to analyze:  ?=100\\r",
         "--step",
         "Run it again (Yes/No) ?=",
         "--resize",
         shrunk,
         "--resize",
         "80x25",
         "--then",
         "n",
         "--",
         e2e::binary("numberfreq")},
        "",
        {.env = {"XDG_RUNTIME_DIR=" + quiet.path(), "PULSE_SERVER=unix:" + quiet.file("none")},
         .timeout = 120s});
    if (vte.exitCode == 77) GTEST_SKIP() << vte.errors;
    ASSERT_EQ(vte.exitCode, 0) << vte.errors;
    EXPECT_EQ(trimmed(vte.output), batch.output);
  }
}

}  // namespace
