// The console library on a real (pseudo-)terminal and through pipes, with the demo program.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "PipeRun.h"
#include "ProcessState.h"
#include "PtyHarness.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using e2e::blockedInWrite;
using e2e::processState;
using e2e::PtyHarness;

const std::string kFrameTop = "╔" + [] {
  std::string edge;
  for (int i = 0; i < 38; ++i) edge += "═";
  return edge;
}() + "╗";
const std::string kFrameBottom = "╚" + kFrameTop.substr(3, std::size_t{38} * 3) + "╝";

std::string demo() { return e2e::binary("console_demo"); }

// While a single key is awaited the cursor stands aside, hidden on the top row: a shrinking
// terminal has no screen rows above it to push into its history.
bool cursorParked(const e2e::VtermScreen& screen) {
  const e2e::CursorView cursor = screen.cursor();
  return cursor.row == 1 && cursor.column == 1 && !cursor.visible;
}

// Reads until the whole screen has been drawn again after `from` bytes of output (the frame
// ends with the cursor parked again).
bool repaintedSince(PtyHarness& run, std::size_t from) {
  return run.waitFor(
      [&](const e2e::VtermScreen& screen) {
        return run.output().find(kFrameTop, from) != std::string::npos && cursorParked(screen);
      },
      5s);
}

// The demo has come back from a stop attempt: running, raw, the screen whole, and a key is
// read as soon as it is typed.
void expectGoesOnInItsModes(PtyHarness& run, std::size_t outputBefore) {
  ASSERT_TRUE(repaintedSince(run, outputBefore)) << run.screen().text();
  run.settle(50ms);
  EXPECT_NE(processState(run.pid()), 'T');
  EXPECT_FALSE(run.modesRestored());
  EXPECT_EQ(run.modes().c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(run.screen().rowText(1), kFrameTop);
  run.type("x");
  ASSERT_TRUE(run.waitForText("Name? ")) << run.screen().text();
  EXPECT_TRUE(run.screen().contains("KEY 120"));
  run.type("\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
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

  EXPECT_TRUE(cursorParked(screen));  // a key is awaited
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_FALSE(screen.usedAlternateScreen());
  EXPECT_FALSE(run_.modesRestored());  // raw mode while the program runs
  EXPECT_EQ(run_.modes().c_lflag & (ECHO | ICANON | ISIG), 0u);
}

TEST_F(DemoScreen, LastScreenStaysAndTheTerminalIsGivenBack) {
  run_.type("x");
  ASSERT_TRUE(run_.waitForText("Name? "));
  run_.type("ab");
  // An entry shows its cursor where the typing goes.
  ASSERT_TRUE(run_.waitFor(
      [](const e2e::VtermScreen& screen) {
        const e2e::CursorView cursor = screen.cursor();
        return screen.rowText(cursor.row) == "Name? ab" && cursor.column == 9 && cursor.visible;
      },
      5s))
      << run_.screen().text();
  run_.type("c\r");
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
  // The usual ones, and those that end a process more rarely: no hand-made list misses them.
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGPWR, SIGTRAP, SIGSYS, SIGSTKFLT,
                  SIGIO, SIGUSR2, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX}) {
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

  const std::size_t historyBefore = run.screen().scrollback().size();
  run.signal(SIGTSTP);
  ASSERT_TRUE(run.waitForModes(true));
  run.settle(30ms);
  EXPECT_EQ(processState(run.pid()), 'T');
  EXPECT_TRUE(run.screen().cursor().visible);
  EXPECT_TRUE(run.screen().penIsDefault());
  // The screen is erased, not pushed: the shell writes on an empty terminal from the top.
  EXPECT_EQ(run.screen().cursor().row, 1);
  EXPECT_EQ(run.screen().text(), "");
  EXPECT_EQ(run.screen().scrollback().size(), historyBefore);

  const std::size_t before = run.output().size();
  run.signal(SIGCONT);
  ASSERT_TRUE(run.waitForModes(false));
  // The whole screen is drawn again, as the shell may have written over it, in place.
  ASSERT_TRUE(repaintedSince(run, before));
  EXPECT_EQ(run.screen().rowText(1), kFrameTop);
  EXPECT_EQ(run.screen().scrollback().size(), historyBefore);
  run.type("x\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
}

TEST(TerminalSignals, StopThenContinueAtOnceGoesOnInTheProgramsModes) {
  for (const bool outputHeld : {false, true}) {
    SCOPED_TRACE(outputHeld ? "output held back" : "output flowing");
    PtyHarness run({demo()}, {.asForegroundJob = true});
    ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
    run.settle(30ms);
    const std::size_t before = run.output().size();
    if (outputHeld) {
      // The continue comes while the stop is still giving the terminal back.
      run.holdOutput(true);
      run.signal(SIGTSTP);
      for (int tries = 0; tries < 500 && !blockedInWrite(run.pid()); ++tries) {
        std::this_thread::sleep_for(2ms);
      }
      ASSERT_TRUE(blockedInWrite(run.pid()));
      run.signal(SIGCONT);
      std::this_thread::sleep_for(20ms);
      run.holdOutput(false);
    } else {
      run.signal(SIGTSTP);
      run.signal(SIGCONT);
    }
    expectGoesOnInItsModes(run, before);
  }
}

TEST(TerminalSignals, StopInAnOrphanedGroupGoesOnInTheProgramsModes) {
  PtyHarness run({demo()});  // a session leader: its group is orphaned, the kernel never stops it
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.settle(30ms);
  const std::size_t before = run.output().size();
  run.signal(SIGTSTP);
  expectGoesOnInItsModes(run, before);
}

TEST(TerminalKeys, CtrlZSuspendsAndTheJobGoesOnWhereItWas) {
  PtyHarness run({demo()}, {.asForegroundJob = true});
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.settle(30ms);
  run.type("\x1a");
  ASSERT_TRUE(run.waitForModes(true));
  run.settle(30ms);
  EXPECT_EQ(processState(run.pid()), 'T');
  EXPECT_EQ(run.screen().cursor().row, 1);  // given back empty
  const std::size_t before = run.output().size();
  run.signal(SIGCONT);  // what `fg` sends
  ASSERT_TRUE(run.waitForModes(false));
  expectGoesOnInItsModes(run, before);  // Ctrl-Z was no key: the key read takes "x"
}

TEST(TerminalKeys, CtrlZFromAPipeIsAnOrdinaryKey) {
  const e2e::PipeResult run = e2e::runWithPipes({demo()},
                                                "\x1a"
                                                "abc\r");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find("KEY 26\nName? abc\n"), std::string::npos) << run.output;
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
  // Every line that scrolled off is in the terminal's scrollback, in order.
  std::vector<std::string> scrolled;
  for (int line = 1; line <= 77; ++line) scrolled.push_back("LINE " + std::to_string(line));
  EXPECT_EQ(run.screen().scrollback(), scrolled);
  // The redraw after a resize is not the program's output: it adds nothing to the history.
  run.resize(30, 80);
  run.settle(100ms);
  EXPECT_EQ(run.screen().scrollback(), scrolled);
  EXPECT_EQ(run.screen().rowText(25), "STATUS");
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

TEST(TerminalTranscript, OutputToAFileKeepsTheTranscriptAndShowsTheScreenOnTheTerminal) {
  const std::string path =
      ::testing::TempDir() + "console_demo_transcript_" + std::to_string(getpid()) + ".txt";
  {
    PtyHarness run({demo()}, {.stdoutPath = path});
    ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
    EXPECT_EQ(run.screen().rowText(1), kFrameTop);
    EXPECT_FALSE(run.modesRestored());
    run.type("x");
    ASSERT_TRUE(run.waitForText("Name? ")) << run.screen().text();
    run.type("abc\r");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.modesRestored());
    EXPECT_EQ(run.screen().rowText(23), "Hello abc");
    EXPECT_EQ(run.screen().cursor().row, 26);
    // The live screen's history is kept as without the file.
    EXPECT_EQ(run.screen().historyAndText(), demoTranscript());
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

namespace {

TEST(TerminalScrollback, HistoryAndLastScreenReadAsTheTranscriptOfTheSameKeys) {
  PtyHarness run({demo()});
  ASSERT_TRUE(run.waitForText("Press a key"));
  run.type("x");
  ASSERT_TRUE(run.waitForText("Name? "));
  run.type("abc\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.screen().historyAndText(), demoTranscript());
}

TEST(TerminalDumb, EachQuestionIsShownBeforeItIsAnsweredAndNoRowTwiceUnchanged) {
  PtyHarness run({demo()}, {.env = {"TERM=dumb"}});
  ASSERT_TRUE(run.waitForText("    Press a key")) << run.output();
  run.type("x");
  ASSERT_TRUE(run.waitForText("Name?")) << run.output();
  run.type("abc\r");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  const std::string& out = run.output();
  EXPECT_EQ(out.find('\x1b'), std::string::npos);  // plain text only
  EXPECT_EQ(out.find("Press a key"), out.rfind("Press a key"));
  // The question's row is written again once the answer has changed it.
  const std::size_t asked = out.find("Name?\r\n");
  ASSERT_NE(asked, std::string::npos) << out;
  EXPECT_NE(out.find("Name? abc\r\nHello abc", asked), std::string::npos) << out;
  EXPECT_EQ(out.find("KEY 120"), out.rfind("KEY 120"));
}

}  // namespace

namespace {

std::string numberedLines(const std::string& prefix, int first, int last) {
  std::string lines;
  for (int line = first; line <= last; ++line) lines += prefix + std::to_string(line) + "\n";
  return lines;
}

TEST(TerminalHistory, TheShellsLinesBeforeTheProgramStayInTheHistoryAllAndInOrder) {
  struct Case {
    std::string shell;
    std::string lines;
    int rows;
    int columns;
  };
  const Case cases[] = {
      {"seq 1 40", numberedLines("", 1, 40), 26, 80},
      {"seq 1 40", numberedLines("", 1, 40), 40, 100},
      // The row the cursor stands on after a prompt is in use; no blank row is pushed.
      {R"(printf 'one\n\ntwo\n$ demo')", "one\n\ntwo\n$ demo\n", 26, 80},
      {":", "", 26, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell + " on " + std::to_string(c.rows) + " rows");
    PtyHarness run({"/bin/sh", "-c", c.shell + "; exec \"$0\"", demo()},
                   {.rows = c.rows, .columns = c.columns});
    ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
    run.type("x");
    ASSERT_TRUE(run.waitForText("Name? "));
    run.type("abc\r");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.output().find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(run.screen().historyAndText(), c.lines + demoTranscript());
  }
}

TEST(TerminalHistory, KeysTypedBeforeTheCursorReportAreKeptInOrder) {
  // Typed before the program asks where the cursor stands: the answer comes after them.
  PtyHarness run({demo()});
  run.type("x");
  ASSERT_TRUE(run.waitForText("Name? ")) << run.screen().text();
  EXPECT_TRUE(run.screen().contains("KEY 120"));
  run.type("abc\r");
  ASSERT_TRUE(run.waitForExit());
  // Typed before raw mode, the key was echoed as the shell's own line would be.
  const std::string history = run.screen().historyAndText();
  EXPECT_TRUE(history == demoTranscript() || history == "x\n" + demoTranscript()) << history;
}

TEST(TerminalHistory, ASuspendLeavesNoPartOfAScreenInTheHistory) {
  // 77 lines have scrolled off when the program is suspended at its key read.
  PtyHarness run({demo(), "long"}, {.asForegroundJob = true});
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.settle(30ms);
  run.type("\x1a");
  ASSERT_TRUE(run.waitForModes(true));
  run.settle(30ms);
  const std::string shell = "\n[1]+  Stopped    console_demo long\n$ fg\nconsole_demo long\n";
  run.shellWrites(shell);
  run.signal(SIGCONT);
  ASSERT_TRUE(run.waitForModes(false));
  ASSERT_TRUE(run.waitFor(
      [](const e2e::VtermScreen& screen) { return screen.rowText(24) == "Press a key"; }, 5s))
      << run.screen().text();
  run.settle(30ms);
  EXPECT_EQ(run.screen().rowText(1), "LINE 78");  // the screen whole again, in place
  run.type("q");
  ASSERT_TRUE(run.waitForExit());

  // The history reads as the transcript, with the shell's lines where the suspend came.
  const e2e::PipeResult batch = e2e::runWithPipes({demo(), "long"}, "q");
  ASSERT_TRUE(batch.finished);
  const std::size_t split = batch.output.find("LINE 78\n");
  ASSERT_NE(split, std::string::npos) << batch.output;
  EXPECT_EQ(run.screen().historyAndText(),
            batch.output.substr(0, split) + shell + batch.output.substr(split));
}

TEST(TerminalHistory, AShrinkAndAGrowLeaveTheHistoryAsItWas) {
  // The window shrinks with the cursor low (the terminal pushes the rows above it into its
  // history), then grows again (it takes its newest lines back onto the screen).
  PtyHarness run({demo(), "long"});
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.settle(30ms);
  const std::vector<std::string> before = run.screen().scrollback();
  run.resize(20, 60);
  ASSERT_TRUE(run.waitForText("Please make the terminal")) << run.screen().text();
  run.settle(30ms);
  run.resize(26, 80);
  ASSERT_TRUE(run.waitFor(
      [](const e2e::VtermScreen& screen) { return screen.rowText(24) == "Press a key"; }, 5s))
      << run.screen().text();
  run.settle(30ms);
  EXPECT_EQ(run.screen().scrollback(), before) << run.screen().historyAndText();
  EXPECT_EQ(run.screen().rowText(1), "LINE 78");
}

TEST(TerminalColours, WithoutColoursMarkedIsReverseVideoAndNormalTheTerminalsOwn) {
  struct Case {
    std::vector<std::string> env;
    bool colours;
  };
  const Case cases[] = {
      {{"NO_COLOR=1"}, false},      {{"TERM=vt100"}, false},
      {{"TERM=xterm-mono"}, false}, {{"NO_COLOR="}, true},  // set but empty: no wish
      {{"TERM=xterm"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.front());
    PtyHarness run({demo()}, {.env = c.env});
    ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
    const e2e::CellView marked = run.screen().cell(3, 3);
    const e2e::CellView normal = run.screen().cell(3, 10);
    const e2e::CellView blank = run.screen().cell(12, 40);
    if (c.colours) {
      EXPECT_EQ(marked.foreground, 0);
      EXPECT_EQ(marked.background, 7);
      EXPECT_EQ(normal.foreground, 7);
      EXPECT_EQ(normal.background, 0);
    } else {
      EXPECT_EQ(marked.foreground, e2e::kDefaultBackground);
      EXPECT_EQ(marked.background, e2e::kDefaultForeground);
      for (const e2e::CellView& cell : {normal, blank}) {
        EXPECT_EQ(cell.foreground, e2e::kDefaultForeground);
        EXPECT_EQ(cell.background, e2e::kDefaultBackground);
      }
      EXPECT_EQ(run.output().find("\x1b[0;3"), std::string::npos);
    }
    run.type("x");
    ASSERT_TRUE(run.waitForText("Name? "));
    run.type("\r");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitCode(), 0);
  }
}

}  // namespace
