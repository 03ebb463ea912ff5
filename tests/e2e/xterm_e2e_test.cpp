// NUMBERFREQ in a real desktop terminal: xterm on a virtual X display, driven with xdotool, its
// own history read out whole. Where Xvfb or xterm cannot start the test says SKIPPED.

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
  for (int tries = 0; tries < 100 && !std::filesystem::exists(quiet.file("ended")); ++tries) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(std::filesystem::exists(quiet.file("ended"))) << xterm.history();
  EXPECT_EQ(trimmed(xterm.history()), numbers(1, 40) + batch.output);
}

}  // namespace
