// The tunes through a real sound server: a private PulseAudio or PipeWire with a null sink, its
// monitor recorded while a program plays its start tune, or a wrong-key phrase, in the
// pseudo-terminal. Where no server can be started these tests say SKIPPED. Also here: Ctrl-C during
// a tune, on the sound card and on the bell, and which runs load the sound library at all.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PipeRun.h"
#include "ProgramRun.h"
#include "PtyHarness.h"
#include "Recording.h"
#include "SoundServer.h"
#include "console/sound/TuneNotation.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kHelpText = "This program counts how many times";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A tune's notes as written: when each begins (from the start of the tune), how long it
// sounds, and its pitch.
struct WrittenNote {
  double onsetSeconds;
  double soundSeconds;
  int hz;
};

std::vector<WrittenNote> writtenNotes(std::string_view tune, console::TuneState& state) {
  double at = 0;
  std::vector<WrittenNote> notes;
  for (const console::ToneEvent& event : console::scheduleTune(tune, state)) {
    if (event.frequencyHz > 0) notes.push_back({at, event.soundSeconds, event.frequencyHz});
    at += event.soundSeconds + event.silentSeconds;
  }
  return notes;
}

std::string startTune() {
  return std::string(console::kTuneFirstPhrase) + std::string(console::kTuneSecondPhrase);
}

std::vector<WrittenNote> startTuneNotes() {
  console::TuneState state;
  return writtenNotes(startTune(), state);
}

// The wrong-key phrase as it sounds after the start tune (tempo and octave left by it).
std::vector<WrittenNote> wrongKeyPhraseNotes() {
  console::TuneState state;
  (void)console::scheduleTune(startTune(), state);
  return writtenNotes(console::kTuneSecondPhrase, state);
}

// Every note at its pitch (1%), at its time from the first note (30 ms) and sounding for its
// written time, with the figures printed for the record.
void expectNotesAsWritten(const std::vector<e2e::HeardNote>& heard,
                          const std::vector<WrittenNote>& written) {
  ASSERT_EQ(heard.size(), written.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    const double onset = heard[i].onsetSeconds - heard[0].onsetSeconds;
    const double writtenOnset = written[i].onsetSeconds - written[0].onsetSeconds;
    std::printf("note %zu: %7.1f Hz (%d)  at %7.1f ms (%7.1f)  sounds %6.1f ms (%6.1f)\n", i + 1,
                heard[i].pitchHz, written[i].hz, onset * 1000, writtenOnset * 1000,
                heard[i].lengthSeconds * 1000, written[i].soundSeconds * 1000);
    EXPECT_NEAR(heard[i].pitchHz, written[i].hz, written[i].hz * 0.01);
    EXPECT_NEAR(onset, writtenOnset, 0.030);
    // The fades at both ends take a little from the loud part heard.
    EXPECT_NEAR(heard[i].lengthSeconds, written[i].soundSeconds,
                written[i].soundSeconds * 0.02 + 0.002);
  }
}

// Ctrl-C, then the key that ends the fatal ending once its pause has passed.
void breakAndEnd(e2e::PtyHarness& run) {
  run.type(e2e::kCtrlC);
  ASSERT_TRUE(run.waitForText("Hit any key to return to system", 30s)) << run.screen().text();
  ASSERT_NO_FATAL_FAILURE(e2e::expectFatalExit(run));
  EXPECT_EQ(run.exitCode(), 2);
}

// Ctrl-C once `started` says the tune is under way: the time until "*Break*" shows, printed
// for the record (a figure, not a test: a loaded machine may take its time to draw it).
template <typename Started>
double secondsToBreak(e2e::PtyHarness& run, Started started) {
  EXPECT_TRUE(started()) << run.screen().text();
  run.settle(1ms, 1ms);
  const auto pressed = Clock::now();
  run.type(e2e::kCtrlC);
  EXPECT_TRUE(run.waitForText("*Break*", 30s)) << run.screen().text();
  const double seconds = secondsSince(pressed);
  EXPECT_FALSE(run.screen().contains(kHelpText));
  return seconds;
}

// A setup of the sound server, and what the start tune must do on it.
struct ServerCase {
  const char* name;
  e2e::SoundSetup setup;
  // The recorder joins after the program has started: the sink had nothing attached.
  bool recorderLate = false;
  // Stock setups: the first note within 50 ms of its time, the program on within 50 ms of the
  // last note's end. Larger buffers: the program waits for the tune, by at most the buffer.
  bool onTime = true;
};

// The name GoogleTest looks for.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const ServerCase& server, std::ostream* out) { *out << server.name; }

class StartTune : public ::testing::TestWithParam<ServerCase> {};

// Every note whole at its pitch and time; then the help screen, with the figures printed.
TEST_P(StartTune, SoundsWholeAndTheProgramGoesOn) {
  const ServerCase& param = GetParam();
  const e2e::SoundServer server(param.setup);
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  std::optional<e2e::SinkRecorder> recorder;
  if (!param.recorderLate) recorder.emplace(server);

  const long long bytesAtStart = recorder ? recorder->bytesSoFar() : 0;
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = server.env()});
  if (param.recorderLate) {
    std::this_thread::sleep_for(300ms);  // within the tune's leading rest
    recorder.emplace(server);
  }
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  const double helpSeconds = secondsSince(start);
  ASSERT_TRUE(recorder->waitForNote(static_cast<int>(startTuneNotes().size())));
  const e2e::Recording recording = e2e::readRecording(recorder->stop());
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));

  const std::vector<WrittenNote> written = startTuneNotes();
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(recording);
  ASSERT_NO_FATAL_FAILURE(expectNotesAsWritten(heard, written));
  if (param.recorderLate) {  // no common time with the program's start
    std::printf("%s: help screen %.1f ms after the start\n", param.name, helpSeconds * 1000);
    return;
  }
  const double tuneSeconds = 3389 / 1000.0;
  // The recording stands where it was when the program started, give or take the recorder's
  // own latency, which only makes the file lag: the delay measured is an upper bound.
  const double startSeconds = static_cast<double>(bytesAtStart - recording.headerBytes) /
                              recording.bytesPerFrame / recording.sampleRate;
  const double onsetDelay = heard[0].onsetSeconds - startSeconds - written[0].onsetSeconds;
  const double lastEnd =
      heard.back().onsetSeconds - startSeconds + (tuneSeconds - written.back().onsetSeconds);
  std::printf("%s: first note %.1f ms after it was due (upper bound); final note %.1f ms\n",
              param.name, onsetDelay * 1000, heard.back().lengthSeconds * 1000);
  std::printf("help screen %.1f ms after the start, %.1f ms after the last note's end\n",
              helpSeconds * 1000, (helpSeconds - lastEnd) * 1000);
  // The pseudo-terminal's time, both ways, comes on top of the program's.
  constexpr double kTerminalSeconds = 0.050;
  // The delay measured also holds the program's own start (longer in the sanitize build).
  constexpr double kStartSeconds = 0.025;
  if (param.onTime) {
    EXPECT_LT(onsetDelay, 0.050 + kStartSeconds);
    EXPECT_LT(helpSeconds - lastEnd, 0.050 + kTerminalSeconds);
  } else {
    EXPECT_LT(helpSeconds - lastEnd, param.setup.latencyMsec / 1000.0 + 0.100 + kTerminalSeconds);
  }
}

using Server = e2e::SoundSetup::Server;
INSTANTIATE_TEST_SUITE_P(
    SoundE2e, StartTune,
    ::testing::Values(ServerCase{"PulseAudio", {}},
                      ServerCase{"PulseAudioNothingAttached", {}, true},
                      ServerCase{"PulseAudio200ms", {.latencyMsec = 200}, false, false},
                      ServerCase{"PipeWirePulse", {.server = Server::PipeWire}},
                      ServerCase{"PipeWireNothingAttached", {.server = Server::PipeWire}, true},
                      ServerCase{"PipeWireAlsa",
                                 {.server = Server::PipeWire, .pipewireAlsa = true}}),
    [](const ::testing::TestParamInfo<ServerCase>& test) { return std::string(test.param.name); });

// The wrong-key phrase on the stream the start tune opened and stopped. F10 pressed half-way
// (armed since the loading) does not cut it: the phrase is heard to its end, and only then is
// the question asked again. That F10 then acts is the unit tests' (TuneOnTheBell).
TEST(SoundE2e, WrongKeyPhraseOnTheRestartedStreamIsNotCutByF10) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  constexpr std::string_view kQuestion = "Run it again (Yes/No) ?";
  e2e::PtyHarness run({e2e::binary("numberfreq")},
                      {.workDir = e2e::samplesDir(), .env = server.env()});
  ASSERT_TRUE(run.waitForText("game (40, 44, 45, 49, 52...)  ?", 10s)) << run.screen().text();
  run.type("10\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to analyze:  ?")) << run.screen().text();
  run.type("100\r");
  ASSERT_TRUE(run.waitForText(kQuestion)) << run.screen().text();
  run.settle(1ms, 1ms);

  e2e::SinkRecorder recorder(server);
  const auto pressed = Clock::now();
  run.type("x");
  ASSERT_TRUE(recorder.waitForNote(1, 0ms));  // the phrase has begun
  run.type(e2e::kF10);
  ASSERT_TRUE(
      run.waitFor([&](const e2e::VtermScreen&) { return run.screen().count(kQuestion) == 2; }, 5s))
      << run.screen().text();
  const double againSeconds = secondsSince(pressed);
  ASSERT_TRUE(recorder.waitForNote(static_cast<int>(wrongKeyPhraseNotes().size())));
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  ASSERT_NO_FATAL_FAILURE(expectNotesAsWritten(heard, wrongKeyPhraseNotes()));
  std::printf("question again %.1f ms after the wrong key; phrase 1389 ms\n", againSeconds * 1000);
  // Not before the phrase has sounded to its end (however late a loaded machine asks).
  EXPECT_GE(againSeconds, 1.389 - 0.030);

  run.type("n");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 0);
}

// The server paused for 150 ms in the middle of the E flat: what was due meanwhile is skipped,
// not added, so the notes after the pause keep their time, and nothing goes to the bell.
TEST(SoundE2e, ShortServerPauseLeavesTheRestOfTheTuneOnTime) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  e2e::SinkRecorder recorder(server);
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = server.env()});
  ASSERT_TRUE(recorder.waitForNote(4, 90ms));  // the E flat has sounded for 90 ms
  kill(server.mixerPid(), SIGSTOP);
  std::this_thread::sleep_for(150ms);
  kill(server.mixerPid(), SIGCONT);
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  std::this_thread::sleep_for(300ms);  // the recording catches up
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
  EXPECT_EQ(run.screen().bells(), 0);
  const std::vector<WrittenNote> written = startTuneNotes();
  ASSERT_GE(heard.size(), written.size());  // the E flat may be heard in two parts
  // The three G before the pause, and the second phrase after it, from the first G.
  std::vector<std::pair<std::size_t, std::size_t>> pairs = {{0, 0}, {1, 1}, {2, 2}};
  for (std::size_t k = 1; k <= 4; ++k) pairs.emplace_back(heard.size() - k, written.size() - k);
  for (const auto& [h, w] : pairs) {
    const double onset = heard[h].onsetSeconds - heard[0].onsetSeconds;
    const double writtenOnset = written[w].onsetSeconds - written[0].onsetSeconds;
    std::printf("note %zu: %7.1f Hz (%d) at %7.1f ms (%7.1f)\n", w + 1, heard[h].pitchHz,
                written[w].hz, onset * 1000, writtenOnset * 1000);
    EXPECT_NEAR(heard[h].pitchHz, written[w].hz, written[w].hz * 0.01) << "note " << w + 1;
    EXPECT_NEAR(onset, writtenOnset, 0.030) << "note " << w + 1;
  }
}

// Under a file-size limit too: the sound server's client makes a large shared memory pool,
// which counts against the limit and must not end the program.
TEST(SoundE2e, CtrlCCutsTheTuneAtOnce) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  e2e::SinkRecorder recorder(server);
  e2e::PtyHarness run({e2e::commandPath("prlimit"), "--fsize=4096", e2e::binary("digitfreq")},
                      {.env = server.env()});
  // Once the E flat has sounded for 100 ms: three G and the E flat have begun.
  const double breakSeconds = secondsToBreak(run, [&] { return recorder.waitForNote(4, 100ms); });
  std::printf("*Break* %.1f ms after Ctrl-C\n", breakSeconds * 1000);
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
  ASSERT_TRUE(recorder.waitForNote(4));  // the E flat's end is in the recording
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  // The E flat is cut short, and nothing follows it.
  ASSERT_EQ(heard.size(), 4U);
  EXPECT_LT(heard[3].lengthSeconds, startTuneNotes()[3].soundSeconds - 0.1);
}

// Without a sound server the tune rings the bell; Ctrl-C during the E flat's bell rings no more.
TEST(BellE2e, CtrlCEndsTheTuneAtOnce) {
  const console::testing::TempDir noServer;
  e2e::PtyHarness run({e2e::binary("digitfreq")},
                      {.env = {"XDG_RUNTIME_DIR=" + noServer.path(),
                               "PULSE_SERVER=unix:" + noServer.file("none")}});
  const double breakSeconds = secondsToBreak(run, [&] {
    return run.waitFor([](const e2e::VtermScreen& screen) { return screen.bells() == 4; }, 30s);
  });
  std::printf("*Break* %.1f ms after Ctrl-C\n", breakSeconds * 1000);
  EXPECT_EQ(run.screen().bells(), 4);
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
}

// The files the dynamic loader opened for the runs whose trace is in `folder`.
std::string loadedFiles(const console::testing::TempDir& folder) {
  std::string files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::ifstream in(entry.path());
    files.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST(SoundLibrary, IsLoadedOnlyWhenATuneSoundsOnATerminal) {
  constexpr std::string_view kLibrary = "libpulse-simple.so";
  const console::testing::TempDir noServer;
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + noServer.path(),
                                        "PULSE_SERVER=unix:" + noServer.file("none"),
                                        "LD_DEBUG=files"};
  auto traced = [&env](const console::testing::TempDir& trace) {
    std::vector<std::string> all = env;
    all.push_back("LD_DEBUG_OUTPUT=" + trace.file("ld"));
    return all;
  };
  {
    const console::testing::TempDir trace;
    const e2e::PipeResult batch =
        e2e::runWithPipes({e2e::binary("digitfreq")}, "3\r", {.env = traced(trace)});
    EXPECT_TRUE(batch.finished);
    EXPECT_EQ(loadedFiles(trace).find(kLibrary), std::string::npos) << "batch run";
  }
  {
    const console::testing::TempDir trace;
    e2e::PtyHarness randfill({e2e::binary("randfill")}, {.env = traced(trace)});
    ASSERT_TRUE(randfill.waitForText("?")) << randfill.screen().text();
    randfill.type(e2e::kCtrlC);
    randfill.settle(300ms);
    EXPECT_EQ(loadedFiles(trace).find(kLibrary), std::string::npos) << "RANDFILL";
  }
  {
    const console::testing::TempDir trace;
    e2e::PtyHarness tune({e2e::binary("digitfreq")}, {.env = traced(trace)});
    // Loaded for the tune's first note, whose bell shows that it is due.
    ASSERT_TRUE(
        tune.waitFor([](const e2e::VtermScreen& screen) { return screen.bells() > 0; }, 30s))
        << tune.screen().text();
    EXPECT_NE(loadedFiles(trace).find(kLibrary), std::string::npos) << "a tune on a terminal";
  }
}

// The Windows build under Wine, through waveOut and Wine's own PulseAudio driver into the same
// null sink. Only where SUITE_WINDOWS_BIN names the Windows programs and WINEPREFIX a Wine
// prefix made for them (scripts/test sets both).
class SoundUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* windowsBin = std::getenv("SUITE_WINDOWS_BIN");
    if (windowsBin == nullptr || std::getenv("WINEPREFIX") == nullptr || wine_.empty()) {
      GTEST_SKIP() << "SKIPPED: no Windows build to run under Wine (SUITE_WINDOWS_BIN, WINEPREFIX)";
    }
    server_.emplace();
    if (!server_->running()) GTEST_SKIP() << server_->whyNot();
    windowsBin_ = windowsBin;
  }

  e2e::PtyHarness start(std::string_view program) {
    std::vector<std::string> env = server_->env();
    env.insert(env.end(), {"WINEDEBUG=-all", "DISPLAY="});
    return e2e::PtyHarness({wine_, windowsBin_ + "/" + std::string(program) + ".exe"},
                           {.env = env});
  }

  std::optional<e2e::SoundServer> server_;  // started only where Wine runs the Windows build
  const std::string wine_ = e2e::commandPath("wine");
  std::string windowsBin_;
};

// Every note at its pitch and time, and Ctrl-C still ends the program.
TEST_F(SoundUnderWine, TheStartTuneSoundsThroughWaveOut) {
  e2e::SinkRecorder recorder(*server_);
  e2e::PtyHarness run = start("digitfreq");
  ASSERT_TRUE(run.waitForText(kHelpText, 30s)) << run.screen().text();
  ASSERT_TRUE(recorder.waitForNote(static_cast<int>(startTuneNotes().size())));
  const e2e::Recording recording = e2e::readRecording(recorder.stop());
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
  ASSERT_NO_FATAL_FAILURE(expectNotesAsWritten(e2e::heardNotes(recording), startTuneNotes()));
}

// Ctrl-C once the first note is heard (Wine may take seconds to start): *Break*, and the rest
// of the tune is never heard.
TEST_F(SoundUnderWine, CtrlCCutsTheTune) {
  e2e::SinkRecorder recorder(*server_);
  e2e::PtyHarness run = start("digitfreq");
  const double breakSeconds = secondsToBreak(run, [&] { return recorder.waitForNote(1, 50ms); });
  std::printf("*Break* %.1f ms after Ctrl-C under Wine\n", breakSeconds * 1000);
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  EXPECT_GE(heard.size(), 1U);
  EXPECT_LT(heard.size(), startTuneNotes().size());
}

}  // namespace
