// RANDFILL in a pseudo-terminal: a whole run appending to "DATA" (after a last line without
// line end; beside another program appending at the same time), F10 at the questions, and a
// full disk (a file size limit) ending with "Disk full" and only whole lines in the file; a
// DATA that is the program's own output refused.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildFileSizeLimit.h"
#include "PipeRun.h"
#include "ProgramRun.h"
#include "PtyHarness.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The lines after the first `skip`, each checked to be a combination of a 49-number game.
std::size_t countCombinationLines(const std::string& bytes, std::size_t skip) {
  std::size_t lines = 0;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    if (skip > 0) {
      --skip;
      continue;
    }
    const std::string line = bytes.substr(start, end - start);
    std::vector<int> numbers;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) numbers.push_back(std::stoi(field));
    EXPECT_EQ(numbers.size(), 6u) << line;
    for (std::size_t a = 0; a < numbers.size(); ++a) {
      EXPECT_TRUE(numbers[a] >= 1 && numbers[a] <= 49) << line;
      for (std::size_t b = a + 1; b < numbers.size(); ++b) {
        EXPECT_GE(std::abs(numbers[a] - numbers[b]), 2) << line;
      }
    }
    ++lines;
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end after a whole line";
  return lines;
}

TEST(RandFillE2e, ARunAppendsTheCombinationsAndEndsOnItsMessage) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  e2e::PtyHarness run({e2e::binary("randfill")}, e2e::inDir(dir.path()));
  ASSERT_TRUE(run.waitForText("ETC?")) << run.screen().text();
  const e2e::VtermScreen& screen = run.screen();
  EXPECT_EQ(screen.rowText(1), "");
  EXPECT_EQ(screen.rowText(2), " THIS PROGRAM GENERATES RANDOM COMBINATIONS WHICH ARE SAVED TO");
  EXPECT_EQ(screen.rowText(8),
            " COMBINATIONS AS YOU WANT, BUT IT IS BEST TO GENERATE A ROUND FIGURE:200 OR 300.");
  EXPECT_EQ(screen.rowText(9),
            " IN SUCH A CASE, YOU KNOW EXACTLY HOW MANY 'REAL' DRAWINGS YOUR LOTTO");
  EXPECT_EQ(screen.rowText(16), " DRAWINGS TO SET THE ELIMINATING CONDITIONS...");
  EXPECT_EQ(screen.rowText(18), "  HOW MANY NUMBERS HAS YOUR LOTTO GAME :");
  EXPECT_EQ(screen.rowText(19), " (39, OR 40, OR 44, OR 45, OR 48, OR 49, OR 52, OR 54 ETC?");
  run.type("49\r");
  ASSERT_TRUE(run.waitForText("(RECOMMENDED: 200 OR 300): ?")) << run.screen().text();
  EXPECT_EQ(screen.rowText(21), "  HOW MANY COMBINATIONS TO GENERATE :");
  run.type("200\r");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_FALSE(screen.usedAlternateScreen());
  EXPECT_EQ(screen.rowText(5), "          200 COMBINATIONS WERE WRITTEN TO 'Data' FILE.");
  const std::string bytes = dir.read("DATA");
  EXPECT_EQ(bytes.substr(0, 13), "1,2,3,4,5,6\r\n");
  EXPECT_EQ(countCombinationLines(bytes, 1), 200u);
}

// Runs RANDFILL in `dir` for a game of 49 numbers and `total` combinations, up to its end.
std::unique_ptr<e2e::PtyHarness> startRun(const console::testing::TempDir& dir) {
  auto run = std::make_unique<e2e::PtyHarness>(std::vector<std::string>{e2e::binary("randfill")},
                                               e2e::inDir(dir.path()));
  EXPECT_TRUE(run->waitForText("ETC?")) << run->screen().text();
  run->type("49\r");
  EXPECT_TRUE(run->waitForText("300): ?")) << run->screen().text();
  return run;
}

TEST(RandFillE2e, ALastDrawingWithoutLineEndStaysWhole) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n7,9,11,13,15,17");
  const auto run = startRun(dir);
  run->type("200\r");
  ASSERT_TRUE(run->waitForExit()) << run->screen().text();
  EXPECT_EQ(run->exitCode(), 0);
  const std::string bytes = dir.read("DATA");
  EXPECT_EQ(bytes.substr(0, 30), "1,2,3,4,5,6\r\n7,9,11,13,15,17\r\n");
  EXPECT_EQ(countCombinationLines(bytes, 2), 200u);
}

// Another program appends whole lines, each in one write, while RANDFILL writes its own: every
// line of both lands whole at the end of the file of its moment.
TEST(RandFillE2e, LinesAppendedByAnotherWriterDuringARunAllSurvive) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  const auto run = startRun(dir);
  const std::string theirs = "11,22,33,44,55,66";
  std::atomic<bool> stop{false};
  int appended = 0;
  std::thread writer([&] {
    const std::string line = theirs + "\r\n";
    while (!stop) {
      const int fd = ::open(dir.file("DATA").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd < 0) break;
      if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) ++appended;
      ::close(fd);
      std::this_thread::sleep_for(100us);
    }
  });
  run->type("32767\r");
  const bool exited = run->waitForExit(60s);
  stop = true;
  writer.join();
  ASSERT_TRUE(exited) << run->screen().text();
  EXPECT_EQ(run->exitCode(), 0);

  // Their lines taken out, what stays is the first line and RANDFILL's combinations.
  const std::string bytes = dir.read("DATA");
  std::string ours;
  int found = 0;
  bool theirsAfterOurs = false;  // one of their lines after one of RANDFILL's combinations
  bool interleaved = false;      // and one of RANDFILL's after that: written during the run
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    const std::string line = bytes.substr(start, end - start);
    if (line == theirs) {
      ++found;
      theirsAfterOurs = theirsAfterOurs || !ours.empty();
    } else {
      interleaved = interleaved || theirsAfterOurs;
      ours += line + "\r\n";
    }
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end after a whole line";
  EXPECT_EQ(found, appended);
  EXPECT_EQ(ours.substr(0, 13), "1,2,3,4,5,6\r\n");
  EXPECT_EQ(countCombinationLines(ours, 1), 32767u);
  EXPECT_TRUE(interleaved) << "no line was appended during the run: " << found;
}

TEST(RandFillE2e, F10AtTheQuestionsThenNoEndsWithoutWriting) {
  const console::testing::TempDir dir;
  e2e::PtyHarness run({e2e::binary("randfill")}, e2e::inDir(dir.path()));
  ASSERT_TRUE(run.waitForText("ETC?")) << run.screen().text();
  run.type("49");
  run.type(e2e::kF10);
  run.type("\r");
  ASSERT_TRUE(run.waitForText("RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?"))
      << run.screen().text();
  EXPECT_EQ(run.screen().rowText(22),
            "       RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?");
  run.type("x");
  // The question is asked again after the beep; a key typed before that would be discarded.
  ASSERT_TRUE(run.waitFor(
      [](const e2e::VtermScreen& s) {
        const std::string text = s.text();
        const std::string question = "RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?";
        const auto first = text.find(question);
        return s.bells() > 0 && first != std::string::npos &&
               text.find(question, first + 1) != std::string::npos;
      },
      5s))
      << run.screen().text();
  run.settle();
  run.type("N");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("DATA")));
}

TEST(RandFillE2e, AFullDiskEndsWithDiskFullAndOnlyWholeLinesInTheFile) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  constexpr rlim_t kLimit = 1000;
  std::unique_ptr<e2e::PtyHarness> run;
  {
    const e2e::ChildFileSizeLimit limit(kLimit);
    run = std::make_unique<e2e::PtyHarness>(std::vector<std::string>{e2e::binary("randfill")},
                                            e2e::inDir(dir.path()));
  }
  ASSERT_TRUE(run->waitForText("ETC?")) << run->screen().text();
  run->type("49\r");
  ASSERT_TRUE(run->waitForText("300): ?")) << run->screen().text();
  run->type("300\r");
  ASSERT_TRUE(run->waitForText("Hit any key to return to system")) << run->screen().text();
  const std::string screen = run->screen().text();
  const std::size_t at = screen.find("Disk full in module RANDFILL at address ");
  ASSERT_NE(at, std::string::npos) << screen;
  EXPECT_NE(screen.find("\n\nHit any key to return to system", at), std::string::npos) << screen;
  e2e::expectFatalExit(*run);
  const std::string bytes = dir.read("DATA");
  EXPECT_LE(bytes.size(), kLimit);
  EXPECT_GT(bytes.size(), kLimit - 20);  // the line that did not fit was cut off whole
  EXPECT_EQ(bytes.substr(0, 13), "1,2,3,4,5,6\r\n");
  EXPECT_GE(countCombinationLines(bytes, 1), 50u);
}

TEST(RandFillE2e, AClosedStandardOutputNeverLandsInTheDataFile) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  const e2e::PipeResult run =
      e2e::runWithPipes({"/bin/sh", "-c", "exec \"$0\" >&-", e2e::binary("randfill")}, "49\n300\n",
                        {.workDir = dir.path()});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.errors, "RANDFILL: standard output could not be written: Bad file descriptor\n");
  const std::string bytes = dir.read("DATA");
  EXPECT_EQ(bytes.substr(0, 13), "1,2,3,4,5,6\r\n");
  EXPECT_EQ(countCombinationLines(bytes, 1), 300u);
}

// DATA a link to the program's own standard output, which is a file: refused as a device is,
// so no line goes into the report for the transcript to overwrite.
TEST(RandFillE2e, ADataFileThatIsTheStandardOutputIsRefused) {
  const console::testing::TempDir dir;
  std::filesystem::create_symlink("/dev/stdout", dir.file("DATA"));
  const e2e::PipeResult run =
      e2e::runWithPipes({"/bin/sh", "-c", "exec \"$0\" > report", e2e::binary("randfill")},
                        "49\n2\n", {.workDir = dir.path()});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors.rfind("Path/File access error in module RANDFILL at address ", 0), 0u)
      << run.errors;
  const std::string report = dir.read("report");
  EXPECT_EQ(report.find("COMBINATIONS WERE WRITTEN"), std::string::npos) << report;
  EXPECT_NE(report.find("Path/File access error"), std::string::npos) << report;
}

}  // namespace

namespace {

TEST(RandFillBatch, PipedF10DuringAnEntryActsAsTypedF10) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  // The whole script is read before the hot key is armed; its F10 still counts in its turn.
  const e2e::PipeResult run = e2e::runWithPipes(
      {e2e::binary("randfill")}, "4" + std::string(e2e::kF10) + "9\nn", {.workDir = dir.path()});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::size_t entry = run.output.find("54 ETC? 49");
  ASSERT_NE(entry, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(Yes/No) ?", entry), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("HOW MANY COMBINATIONS"), std::string::npos) << run.output;
  EXPECT_EQ(dir.read("DATA"), "1,2,3,4,5,6\r\n");
}

TEST(RandFillBatch, TheFatalEndingIsToldOnStandardError) {
  const console::testing::TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  e2e::PipeResult run;
  {
    const e2e::ChildFileSizeLimit limit(1000);
    run = e2e::runWithPipes({e2e::binary("randfill")}, "49\n3000\n", {.workDir = dir.path()});
  }
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 1);
  const std::string prefix = "Disk full in module RANDFILL at address ";
  ASSERT_EQ(run.errors.rfind(prefix, 0), 0U) << run.errors;
  // One line, the same as on the screen.
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
  EXPECT_NE(run.output.find(run.errors.substr(0, run.errors.size() - 1)), std::string::npos);
}

}  // namespace
