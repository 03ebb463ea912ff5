// The console library on a real (pseudo-)terminal and through pipes, with the demo program.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "PipeRun.h"
#include "PtyHarness.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using e2e::PtyHarness;

const std::string kFrameTop = "╔" + [] {
  std::string edge;
  for (int i = 0; i < 38; ++i) edge += "═";
  return edge;
}() + "╗";
const std::string kFrameBottom = "╚" + kFrameTop.substr(3, std::size_t{38} * 3) + "╝";

std::string demo() { return e2e::binary("console_demo"); }

// The process's state letter from /proc: 'T' when stopped.
char processState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

// The demo waiting at its key read, on a terminal of 26 rows.
class DemoScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.waitForText("Press a key")) << run_.screen().text();
    run_.settle(30ms);
  }
  PtyHarness run_{{demo()}};
};

TEST_F(DemoScreen, ShowsCellsColoursAndCursor) {
  const e2e::VtermScreen& screen = run_.screen();
  EXPECT_EQ(screen.rowText(1), kFrameTop);
  EXPECT_EQ(screen.rowText(2), "║ DEMO SCREEN" + std::string(26, ' ') + "║");
  EXPECT_EQ(screen.rowText(4), kFrameBottom);
  EXPECT_EQ(screen.rowText(6), std::string(77, ' ') + "WRA");
  EXPECT_EQ(screen.rowText(7), "P");
  EXPECT_EQ(screen.rowText(25), "ROW 25");

  for (int column = 3; column <= 8; ++column) {  // MARKED
    const e2e::CellView marked = screen.cell(3, column);
    EXPECT_EQ(marked.foreground, 0) << column;
    EXPECT_EQ(marked.background, 7) << column;
  }
  for (const auto& [row, column] : {std::pair{3, 10}, {3, 1}, {2, 3}, {10, 5}, {12, 40}}) {
    const e2e::CellView normal = screen.cell(row, column);
    EXPECT_EQ(normal.foreground, 7) << row << "," << column;
    EXPECT_EQ(normal.background, 0) << row << "," << column;
  }

  const e2e::CursorView cursor = screen.cursor();
  EXPECT_EQ(cursor.row, 10);
  EXPECT_EQ(cursor.column, 16);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_FALSE(screen.usedAlternateScreen());
  EXPECT_FALSE(run_.modesRestored());  // raw mode while the program runs
  EXPECT_EQ(run_.modes().c_lflag & (ECHO | ICANON | ISIG), 0u);
}

TEST_F(DemoScreen, LastScreenStaysAndTheTerminalIsGivenBack) {
  run_.type("x");
  ASSERT_TRUE(run_.waitForText("Name? "));
  run_.type("abc\r");
  ASSERT_TRUE(run_.waitForExit()) << run_.screen().text();
  EXPECT_EQ(run_.exitCode(), 0);

  const e2e::VtermScreen& screen = run_.screen();
  EXPECT_EQ(screen.rowText(1), kFrameBottom);  // three lines scrolled rows 1-24
  EXPECT_EQ(screen.rowText(3), std::string(77, ' ') + "WRA");
  EXPECT_EQ(screen.rowText(21), "KEY 120");
  EXPECT_EQ(screen.rowText(22), "Name? abc");
  EXPECT_EQ(screen.rowText(23), "Hello abc");
  EXPECT_EQ(screen.rowText(25), "ROW 25");
  // The shell's prompt comes on the row below the last one written.
  EXPECT_EQ(screen.cursor().row, 26);
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_TRUE(screen.cursor().visible);
  EXPECT_TRUE(screen.penIsDefault());
  EXPECT_TRUE(run_.modesRestored());
  EXPECT_FALSE(screen.usedAlternateScreen());
}

TEST_F(DemoScreen, CtrlCBreaksAndGivesTheTerminalBack) {
  run_.type("x");
  ASSERT_TRUE(run_.waitForText("Name? "));
  run_.type("ab\x03");
  ASSERT_TRUE(run_.waitForText("Hit any key to return to system")) << run_.screen().text();
  EXPECT_TRUE(run_.screen().contains("Name? ab*Break*")) << run_.screen().text();
  run_.settle(400ms);  // keys typed during the ending's short pause are thrown away
  run_.type("q");
  ASSERT_TRUE(run_.waitForExit());
  EXPECT_EQ(run_.exitCode(), 2);
  EXPECT_TRUE(run_.modesRestored());
  EXPECT_TRUE(run_.screen().penIsDefault());
}

TEST(TerminalSignals, FatalSignalsGiveTheTerminalBackAndStillKill) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyHarness run({demo()});
    ASSERT_TRUE(run.waitForText("Press a key"));
    run.settle(30ms);
    run.signal(sig);
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.termSignal(), sig);
    EXPECT_TRUE(run.modesRestored());
    EXPECT_TRUE(run.screen().cursor().visible);
    EXPECT_TRUE(run.screen().penIsDefault());
    EXPECT_EQ(run.screen().cursor().row, 26);  // below row 25, the last one written
    EXPECT_EQ(run.screen().rowText(10), "    Press a key");
  }
}

TEST(TerminalSignals, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  PtyHarness run({demo()}, {.asForegroundJob = true});
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.settle(30ms);
  ASSERT_FALSE(run.modesRestored());

  run.signal(SIGTSTP);
  ASSERT_TRUE(run.waitForModes(true));
  run.settle(30ms);
  EXPECT_EQ(processState(run.pid()), 'T');
  EXPECT_TRUE(run.screen().cursor().visible);
  EXPECT_TRUE(run.screen().penIsDefault());
  EXPECT_EQ(run.screen().cursor().row, 26);

  const std::size_t before = run.output().size();
  run.signal(SIGCONT);
  ASSERT_TRUE(run.waitForModes(false));
  // The whole screen is drawn again, as the shell may have written over it.
  ASSERT_TRUE(run.waitFor(
      [&](const e2e::VtermScreen& screen) {
        return run.output().find("\x1b[2J", before) != std::string::npos &&
               screen.cursor().row == 10;
      },
      2s));
  EXPECT_EQ(run.screen().rowText(1), kFrameTop);
  run.type("x\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
}

TEST(TerminalSignals, UncaughtExceptionGivesTheTerminalBack) {
  PtyHarness run({demo(), "crash"});
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.termSignal(), SIGABRT);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_EQ(run.screen().rowText(1), "CRASHING");
  EXPECT_TRUE(run.screen().penIsDefault());
}

TEST(TerminalOutput, LongOutputScrollsInTheTerminal) {
  PtyHarness run({demo(), "long"});
  ASSERT_TRUE(run.waitForText("Press a key"));
  run.settle(30ms);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(run.screen().rowText(row), "LINE " + std::to_string(77 + row));
  }
  EXPECT_EQ(run.screen().rowText(24), "Press a key");
  EXPECT_EQ(run.screen().rowText(25), "STATUS");
  EXPECT_NE(run.output().find("\x1b[1;24r"), std::string::npos);
  EXPECT_EQ(run.output().find("\x1b[?1049h"), std::string::npos);
}

TEST(TerminalOutput, SmallTerminalAsksForRoomAndDrawsOnceEnlarged) {
  PtyHarness run({demo()}, {.rows = 20, .columns = 60});
  ASSERT_TRUE(run.waitForText("Please make the terminal at least 80 columns by 25 rows"))
      << run.screen().text();
  run.type("x");  // kept until the screen can be shown
  run.resize(26, 80);
  ASSERT_TRUE(run.waitForText("Name? ")) << run.screen().text();
  // The key typed meanwhile was read: one line scrolled the frame's top off.
  EXPECT_EQ(run.screen().rowText(1), "║ DEMO SCREEN" + std::string(26, ' ') + "║");
  EXPECT_EQ(run.screen().rowText(23), "KEY 120");
  EXPECT_FALSE(run.screen().contains("Please make"));
  run.type("\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_TRUE(run.modesRestored());
}

// The expected transcript of the demo typed "x", then "abc" and Enter.
std::string demoTranscript() {
  std::ostringstream text;
  text << kFrameTop << "\n"
       << "║ DEMO SCREEN" << std::string(26, ' ') << "║\n"
       << "║ MARKED normal" << std::string(24, ' ') << "║\n"
       << kFrameBottom << "\n\n"
       << std::string(77, ' ') << "WRA\n"
       << "P\n\n\n"
       << "    Press a key\n";
  for (int row = 8; row < 21; ++row) text << "\n";
  text << "KEY 120\nName? abc\nHello abc\n\nROW 25\n";
  return text.str();
}

TEST(TerminalTranscript, PipedOutputIsTheTextAUserWouldHaveSeen) {
  const e2e::PipeResult run = e2e::runWithPipes({demo()}, "xabc\r");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, demoTranscript());
  EXPECT_EQ(run.errors, "");
}

TEST(TerminalTranscript, EndedInputEndsTheProgram) {
  const e2e::PipeResult run = e2e::runWithPipes({demo()}, "x");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("input ended"), std::string::npos) << run.errors;
  EXPECT_NE(run.output.find("KEY 120\nName?"), std::string::npos) << run.output;
}

TEST(TerminalTranscript, KeyboardStaysRawWhenOnlyTheOutputIsRedirected) {
  const std::string path =
      ::testing::TempDir() + "console_demo_transcript_" + std::to_string(getpid()) + ".txt";
  {
    PtyHarness run({demo()}, {.stdoutPath = path});
    ASSERT_TRUE(run.waitForModes(false));  // keys typed before raw mode would echo
    run.type("xabc\r");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.modesRestored());
    EXPECT_EQ(run.output(), "");  // no echo, nothing drawn on the terminal
  }
  std::ifstream file(path);
  const std::string transcript((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(transcript, demoTranscript());
  std::remove(path.c_str());
}

// The harness itself: a program that leaves the terminal raw is caught.
TEST(PtyHarnessCheck, SeesModesLeftChanged) {
  PtyHarness run({"/bin/sh", "-c", "stty raw -echo; printf done"});
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.screen().rowText(1), "done");
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_FALSE(run.modesRestored());
}

}  // namespace
