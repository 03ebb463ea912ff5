// The console library in hostile surroundings, with the demo program: a terminal that has
// stopped reading, a terminal's replies and reports typed into an entry, a keyboard with
// nowhere to draw.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "ProcessState.h"
#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::blockedInWrite;
using e2e::processState;
using e2e::PtyHarness;

std::string demo() { return e2e::binary("console_demo"); }

// Nobody reads the terminal any more: the demo's lines fill it until its write blocks, in the
// middle of a frame. Each ending signal must still end it at once, with the modes given back
// before anyone reads again (the farewell is left out when the terminal has no room for it).
TEST(StalledTerminal, EveryEndingSignalEndsTheProgramAtOnceWithTheModesBack) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyHarness run({demo(), "flood"});
    ASSERT_TRUE(run.waitForText("FLOOD LINE")) << run.screen().text();
    bool blocked = false;
    for (int tries = 0; tries < 2500 && !blocked; ++tries) {
      std::this_thread::sleep_for(2ms);
      blocked = blockedInWrite(run.pid());
    }
    ASSERT_TRUE(blocked);
    ASSERT_FALSE(run.modesRestored());

    const auto sent = Clock::now();
    run.signal(sig);
    while (processState(run.pid()) != 'Z' && Clock::now() - sent < 3s) {
      std::this_thread::sleep_for(500us);
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
    RecordProperty(sigabbrev_np(sig), std::to_string(took.count()) + " us");
    EXPECT_EQ(processState(run.pid()), 'Z');
    EXPECT_LT(took, 100ms);
    EXPECT_TRUE(run.modesRestored());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.termSignal(), sig);
  }
}

// A mouse click with reporting left on by an earlier program, and title replies answered late,
// come in the middle of an entry, split across reads: the entry gets only the typed keys.
TEST(TerminalReplies, ReportsAndRepliesTypedIntoAnEntryAreNoKeys) {
  PtyHarness run({demo()});
  ASSERT_TRUE(run.waitForText("Press a key")) << run.screen().text();
  run.type("x");
  ASSERT_TRUE(run.waitForText("Name? ")) << run.screen().text();
  run.type("ab\x1b[M !!\x1b]0;ti");
  std::this_thread::sleep_for(2ms);  // read apart, well within the escape timeout
  run.type("tle\a\x1b[<0;12;5Mc\x1b]2;other\x1b");
  std::this_thread::sleep_for(2ms);  // read apart, well within the escape timeout
  run.type("\\d\x1b[12;40R\r");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.screen().contains("Hello abcd")) << run.screen().text();
  EXPECT_EQ(run.screen().bells(), 1);  // the demo's own beep: no key was refused
}

// The keyboard is a terminal, but the screen cannot be drawn on it: standard output goes to a
// file, and the terminal is dumb or not the program's controlling terminal. The program says
// so once on standard error (the terminal here), and the typed answers still work.
TEST(BlindKeyboard, SaysOnceThatNothingCanBeShownAndReadsTheAnswers) {
  const std::string path =
      ::testing::TempDir() + "console_demo_blind_" + std::to_string(getpid()) + ".txt";
  const std::string message = "DEMO: no terminal to draw on: the answers are read without echo";
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::string> env;
  };
  const std::vector<Case> cases = {
      {"dumb terminal", {demo()}, {"TERM=dumb"}},
      {"no controlling terminal", {"/usr/bin/setsid", "-w", demo()}, {}},
  };
  for (const Case& blind : cases) {
    SCOPED_TRACE(blind.name);
    {
      PtyHarness run(blind.argv, {.env = blind.env, .stdoutPath = path});
      ASSERT_TRUE(run.waitForText(message)) << run.output();
      run.type("xabc\r");
      ASSERT_TRUE(run.waitForExit()) << run.output();
      EXPECT_EQ(run.exitCode(), 0);
      EXPECT_EQ(run.output().find(message), run.output().rfind(message));
      EXPECT_EQ(run.output().find("abc"), std::string::npos) << run.output();
      EXPECT_TRUE(run.modesRestored());
    }
    std::ifstream file(path);
    const std::string transcript((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(transcript.find("KEY 120\nName? abc\nHello abc\n"), std::string::npos) << transcript;
  }
  std::remove(path.c_str());
}

}  // namespace
