// The program against a sound stack that misbehaves: a server that stops answering (SIGSTOP,
// before the start and during a tune), a stream that never calls back, a library that crashes
// in its set-up call. Whatever it does, the tune keeps its time on the bell, Ctrl-C and
// SIGTERM are taken at once, and the terminal is given back.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "ProgramRun.h"
#include "PtyHarness.h"
#include "SoundServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kHelpText = "This program counts how many times";
constexpr double kTuneSeconds = 3.389;
// The time allowed to the sound library to open the device or start the stream.
constexpr double kCallSeconds = 0.5;
// The pseudo-terminal's time, both ways, on top of the program's.
constexpr double kTerminalSeconds = 0.050;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ctrl-C gives "*Break*" at once; SIGTERM then ends the program with the terminal restored.
void expectBreakThenTerm(e2e::PtyHarness& run) {
  run.settle(1ms, 1ms);
  const auto pressed = Clock::now();
  run.type(e2e::kCtrlC);
  ASSERT_TRUE(run.waitForText("*Break*", 5s)) << run.screen().text();
  const double breakSeconds = secondsSince(pressed);
  std::printf("*Break* %.1f ms after Ctrl-C\n", breakSeconds * 1000);
  // Not held up by a call into the stopped server, which would take its whole bound.
  EXPECT_LT(breakSeconds, kCallSeconds);
  run.signal(SIGTERM);
  ASSERT_TRUE(run.waitForExit(10s));
  EXPECT_EQ(run.termSignal(), SIGTERM);
  EXPECT_TRUE(run.modesRestored());
}

// The start tune on a server stopped before the start, or once the recording holds `stopAt`
// of the third note's sound.
struct StopCase {
  const char* name;
  std::chrono::milliseconds stopAt;
  int bells;  // the notes left to the bell
};

// The name GoogleTest looks for.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class StoppedServer : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedServer, LeavesTheTuneToTheBellAndHoldsNothing) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  const StopCase& param = GetParam();
  // Something attached to the sink keeps it rendering like a sound card, not in long blocks.
  const e2e::SinkRecorder recorder(server);
  if (param.stopAt.count() == 0) kill(server.mixerPid(), SIGSTOP);
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = server.env()});
  if (param.stopAt.count() > 0) {
    ASSERT_TRUE(recorder.waitForNote(3, param.stopAt));
    kill(server.mixerPid(), SIGSTOP);
  }
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  const double helpSeconds = secondsSince(start);
  std::printf("%s: help screen %.1f ms after the start, %d bells\n", param.name, helpSeconds * 1000,
              run.screen().bells());
  EXPECT_LT(helpSeconds, kCallSeconds + kTuneSeconds + kTerminalSeconds);
  EXPECT_EQ(run.screen().bells(), param.bells);
  ASSERT_NO_FATAL_FAILURE(expectBreakThenTerm(run));
  kill(server.mixerPid(), SIGCONT);  // and the server is stopped by its process id
}

// Stopped during the three G: the E flat sounding then and the second phrase ring.
INSTANTIATE_TEST_SUITE_P(SoundDefenceE2e, StoppedServer,
                         ::testing::Values(StopCase{"BeforeTheStart", 0ms, 8},
                                           StopCase{"DuringTheTune", 20ms, 5}),
                         [](const ::testing::TestParamInfo<StopCase>& test) {
                           return std::string(test.param.name);
                         });

// The misbehaving library first on the library path.
std::vector<std::string> fakeLibrary(const char* how) {
  return {std::string("LD_LIBRARY_PATH=") + SUITE_FAKE_PORTAUDIO_DIR,
          std::string("FAKE_PORTAUDIO=") + how};
}

// A stream that opens and starts but never calls back: the bell takes the whole tune, on time.
TEST(SoundDefenceE2e, StreamThatNeverCallsBackGivesWayToTheBell) {
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = fakeLibrary("silent")});
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  const double helpSeconds = secondsSince(start);
  std::printf("help screen %.1f ms after the start\n", helpSeconds * 1000);
  EXPECT_EQ(run.screen().bells(), 8);
  EXPECT_GT(helpSeconds, kTuneSeconds - 0.050);
  EXPECT_LT(helpSeconds, kTuneSeconds + 0.050 + kTerminalSeconds);
  ASSERT_NO_FATAL_FAILURE(expectBreakThenTerm(run));
}

// A start that comes back late, and well: the library was given up meanwhile, and the tune is
// the bell's alone. The stream it then calls back stays alive and silent to the end, and
// standard error is the program's again.
TEST(SoundDefenceE2e, StreamThatStartsLateStaysSilentAndAliveToTheEnd) {
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = fakeLibrary("late")});
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  EXPECT_EQ(run.screen().bells(), 8);
  run.type(e2e::kCtrlC);
  ASSERT_TRUE(run.waitForText("Hit any key to return to system")) << run.screen().text();
  ASSERT_NO_FATAL_FAILURE(e2e::expectFatalExit(run));
  EXPECT_EQ(run.exitCode(), 2) << run.output();
  EXPECT_NE(run.output().find("fake library unloaded, 0 samples sounded"), std::string::npos)
      << run.output();
}

// A fault inside the library ends the program by that signal, the terminal given back.
TEST(SoundDefenceE2e, LibraryThatCrashesInItsSetUpLeavesTheTerminalRestored) {
  std::vector<std::string> env = fakeLibrary("crash");
  // Under AddressSanitizer, whose own fault handler would otherwise take the signal.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                ":handle_segv=0");
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = env});
  ASSERT_TRUE(run.waitForExit(5s)) << run.screen().text();
  EXPECT_EQ(run.termSignal(), SIGSEGV);
  EXPECT_TRUE(run.modesRestored());
}

}  // namespace
