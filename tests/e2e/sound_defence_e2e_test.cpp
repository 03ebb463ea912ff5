// The program against a sound stack that misbehaves: a server that stops answering (SIGSTOP,
// before the start and during a tune) or is killed, a broken ALSA configuration, a library
// that aborts, crashes or hangs. Whatever it does, the tune keeps its time on the bell, nothing
// of the library reaches the screen, Ctrl-C and SIGTERM are taken at once, the terminal is
// given back, and the next tune sounds again once the library allows it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "PtyHarness.h"
#include "Recording.h"
#include "SoundServer.h"
#include "console/sound/TuneNotation.h"
#include "tests/support/TempDir.h"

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
  // Not held up by a call into a stopped server, which would take its whole bound.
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

// NUMBERFREQ at its first Yes/No question, where a wrong key sounds the second phrase.
constexpr std::string_view kQuestion = "Run it again (Yes/No) ?";

void reachTheQuestion(e2e::PtyHarness& run) {
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  run.type("10\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type("100\r");
  ASSERT_TRUE(run.waitForText(kQuestion)) << run.screen().text();
  run.settle(1ms, 1ms);
}

// A wrong key, and the question asked again once the phrase is over.
void wrongKey(e2e::PtyHarness& run) {
  const int before = run.screen().count(kQuestion);
  run.type("x");
  ASSERT_TRUE(run.waitFor(
      [&](const e2e::VtermScreen&) { return run.screen().count(kQuestion) == before + 1; }, 5s))
      << run.screen().text();
}

// The second phrase's pitches, as it sounds after the start tune.
std::vector<int> wrongKeyPitches() {
  console::TuneState state;
  (void)console::scheduleTune(
      std::string(console::kTuneFirstPhrase) + std::string(console::kTuneSecondPhrase), state);
  std::vector<int> pitches;
  for (const console::ToneEvent& event : console::scheduleTune(console::kTuneSecondPhrase, state)) {
    if (event.frequencyHz > 0) pitches.push_back(event.frequencyHz);
  }
  return pitches;
}

// The wrong-key phrase heard whole on the sink: F F F D at their pitches, the D at full length.
void expectTheWholePhrase(e2e::SinkRecorder& recorder) {
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  const std::vector<int> pitches = wrongKeyPitches();
  ASSERT_EQ(heard.size(), pitches.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].pitchHz, pitches[i], pitches[i] * 0.01) << "note " << i + 1;
  }
  EXPECT_NEAR(heard.back().lengthSeconds, 2.0 / 3 * 7 / 8, 0.02);
}

// Nothing a sound library or server would print.
void expectNoLibraryLine(const e2e::PtyHarness& run) {
  for (const char* text : {"ALSA", "alsa", "pulse", "Pulse", "JACK", "jack", "Timeout", "fake"}) {
    EXPECT_FALSE(run.screen().contains(text)) << text << " on\n" << run.screen().text();
  }
}

// Stopped before the program starts and let go once the start tune has gone to the bell: the
// next tune asks the server again, and is heard.
TEST(SoundDefenceE2e, ServerLetGoAfterTheStartSoundsTheNextTune) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  kill(server.mixerPid(), SIGSTOP);
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.workDir = e2e::samplesDir(), .env = server.env()});
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  EXPECT_EQ(run.screen().bells(), 8);
  kill(server.mixerPid(), SIGCONT);
  ASSERT_NO_FATAL_FAILURE(reachTheQuestion(run));
  e2e::SinkRecorder recorder(server);
  ASSERT_NO_FATAL_FAILURE(wrongKey(run));
  EXPECT_EQ(run.screen().bells(), 8);
  ASSERT_TRUE(recorder.waitForNote(4));  // the phrase's four notes are in the recording
  ASSERT_NO_FATAL_FAILURE(expectTheWholePhrase(recorder));
  expectNoLibraryLine(run);
  run.type("n");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
}

// A moment's hold-up during the start tune, of the server or of the program itself (Ctrl-Z,
// then fg): the next wrong-key phrase is heard whole on the sink.
struct HoldUpCase {
  const char* name;
  bool suspendTheProgram;  // else the server is paused
};

// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const HoldUpCase& holdUp, std::ostream* out) { *out << holdUp.name; }

class HeldUpDuringTheStartTune : public ::testing::TestWithParam<HoldUpCase> {};

TEST_P(HeldUpDuringTheStartTune, LeavesTheNextPhraseWhole) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  const e2e::SinkRecorder startRecorder(server);  // the sink renders like a sound card
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.workDir = e2e::samplesDir(), .env = server.env(), .asForegroundJob = true});
  // Into the three G: the first of them is heard.
  ASSERT_TRUE(startRecorder.waitForNote(1, 0ms));
  if (GetParam().suspendTheProgram) {
    run.type("\x1a");
    ASSERT_TRUE(run.waitForModes(true));
    std::this_thread::sleep_for(500ms);
    run.signal(SIGCONT);
    ASSERT_TRUE(run.waitForModes(false));
  } else {
    kill(server.mixerPid(), SIGSTOP);
    std::this_thread::sleep_for(500ms);
    kill(server.mixerPid(), SIGCONT);
  }
  ASSERT_NO_FATAL_FAILURE(reachTheQuestion(run));
  e2e::SinkRecorder recorder(server);
  const int bells = run.screen().bells();
  ASSERT_NO_FATAL_FAILURE(wrongKey(run));
  EXPECT_EQ(run.screen().bells(), bells);
  ASSERT_TRUE(recorder.waitForNote(4));  // the phrase's four notes are in the recording
  ASSERT_NO_FATAL_FAILURE(expectTheWholePhrase(recorder));
  run.type("n");
  ASSERT_TRUE(run.waitForExit());
}

INSTANTIATE_TEST_SUITE_P(SoundDefenceE2e, HeldUpDuringTheStartTune,
                         ::testing::Values(HoldUpCase{"ServerPaused", false},
                                           HoldUpCase{"ProgramSuspended", true}),
                         [](const ::testing::TestParamInfo<HoldUpCase>& test) {
                           return std::string(test.param.name);
                         });

// Killed 50 ms after the start, in the tune's leading rest: the bell rings every note on time.
TEST(SoundDefenceE2e, ServerKilledAfterTheStartLeavesTheTuneToTheBellOnTime) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = server.env()});
  std::this_thread::sleep_until(start + 50ms);
  kill(server.mixerPid(), SIGKILL);
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  const double helpSeconds = secondsSince(start);
  std::printf("help screen %.1f ms after the start\n", helpSeconds * 1000);
  EXPECT_EQ(run.screen().bells(), 8);
  EXPECT_LT(helpSeconds, kTuneSeconds + 0.050 + kTerminalSeconds);
  ASSERT_NO_FATAL_FAILURE(expectBreakThenTerm(run));
}

// No server, and an ALSA configuration that is an empty file: each program comes to its first
// question with the bell, and Ctrl-C gives *Break*.
TEST(SoundDefenceE2e, BrokenAlsaConfigurationLeavesEveryTuneToTheBell) {
  const console::testing::TempDir folder;
  folder.write("empty.conf", "");
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + folder.path(),
                                        "PULSE_SERVER=unix:" + folder.file("none"),
                                        "ALSA_CONFIG_PATH=" + folder.file("empty.conf")};
  for (const char* program : {"numberfreq", "digitfreq", "digitspan", "groupskip"}) {
    SCOPED_TRACE(program);
    e2e::PtyHarness run({e2e::binary(program)}, {.workDir = e2e::samplesDir(), .env = env});
    ASSERT_TRUE(run.waitForText("?", 10s)) << run.screen().text();
    EXPECT_EQ(run.screen().bells(), 8);
    expectNoLibraryLine(run);
    ASSERT_NO_FATAL_FAILURE(expectBreakThenTerm(run));
  }
}

// The misbehaving library first on the library path, misbehaving once.
struct FakeLibrary {
  explicit FakeLibrary(const char* how) : how_(how) {}
  [[nodiscard]] std::vector<std::string> env() const {
    return {std::string("LD_LIBRARY_PATH=") + SUITE_FAKE_SOUND_DIR,
            std::string("FAKE_SOUND=") + how_, "FAKE_SOUND_STATE=" + folder_.file("state"),
            "FAKE_SOUND_LOG=" + folder_.file("log"),
            // Under AddressSanitizer, whose own fault handler would take the crash.
            std::string("ASAN_OPTIONS=") + sanitizerOptions() + ":handle_segv=0:handle_abort=0"};
  }
  // The tunes sounded to their end: how many samples of each were not silence.
  [[nodiscard]] std::vector<long> sounded() const {
    std::ifstream log(folder_.file("log"));
    std::vector<long> tunes;
    for (long samples = 0; log >> samples;) tunes.push_back(samples);
    return tunes;
  }

 private:
  static std::string sanitizerOptions() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return options != nullptr ? options : "";
  }
  const char* how_;
  console::testing::TempDir folder_;
};

class MisbehavingLibrary : public ::testing::TestWithParam<const char*> {};

// The start tune goes to the bell on time; the wrong-key phrase after it sounds.
TEST_P(MisbehavingLibrary, LeavesOneTuneToTheBellAndTheNextSounds) {
  const FakeLibrary library(GetParam());
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.workDir = e2e::samplesDir(), .env = library.env()});
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  const double firstQuestion = secondsSince(start);
  const int bells = run.screen().bells();
  std::printf("%s: first question %.1f ms after the start, %d bells\n", GetParam(),
              firstQuestion * 1000, bells);
  EXPECT_GT(bells, 0);
  EXPECT_LT(firstQuestion, kTuneSeconds + 0.100 + kTerminalSeconds);
  EXPECT_TRUE(library.sounded().empty());
  ASSERT_NO_FATAL_FAILURE(reachTheQuestion(run));
  ASSERT_NO_FATAL_FAILURE(wrongKey(run));
  EXPECT_EQ(run.screen().bells(), bells);
  ASSERT_EQ(library.sounded().size(), 1U);
  // The three F and the D, all but their fades.
  EXPECT_GT(library.sounded()[0], static_cast<long>(44100 * (3 * 7 / 48.0 + 7 / 12.0) * 0.9));
  expectNoLibraryLine(run);
  run.type("n");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
}

// A library that never answers: the player started after the first tune still hangs when the
// next comes, and that tune goes to the bell at once, every note of it on time.
TEST(SoundDefenceE2e, LibraryThatAlwaysHangsCostsTheLaterTunesNoNote) {
  const FakeLibrary library("hang-always");
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.workDir = e2e::samplesDir(), .env = library.env()});
  ASSERT_NO_FATAL_FAILURE(reachTheQuestion(run));
  EXPECT_EQ(run.screen().bells(), 8);
  const auto pressed = Clock::now();
  ASSERT_NO_FATAL_FAILURE(wrongKey(run));
  const double againSeconds = secondsSince(pressed);
  std::printf("question again %.1f ms after the wrong key; phrase 1389 ms\n", againSeconds * 1000);
  EXPECT_EQ(run.screen().bells(), 8 + 4);
  EXPECT_LT(againSeconds, 1.389 + 0.050 + kTerminalSeconds);
  expectNoLibraryLine(run);
  ASSERT_NO_FATAL_FAILURE(expectBreakThenTerm(run));
}

INSTANTIATE_TEST_SUITE_P(SoundDefenceE2e, MisbehavingLibrary,
                         ::testing::Values("abort", "crash", "hang"));

}  // namespace
