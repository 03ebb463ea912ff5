// The tunes through a real sound server: a private PulseAudio with a null sink, its monitor
// recorded while a program plays its start tune in the pseudo-terminal. Where no server can be
// started these tests say SKIPPED. Also here: Ctrl-C during a tune, on the sound card and on the
// bell, and which runs load the sound library at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PipeRun.h"
#include "PtyHarness.h"
#include "Recording.h"
#include "SoundServer.h"
#include "console/Tune.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kHelpText = "This program counts how many times";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The start tune's notes as written: when each begins (from the start of the tune), how long
// it sounds, and its pitch.
struct WrittenNote {
  double onsetSeconds;
  double soundSeconds;
  int hz;
};

std::vector<WrittenNote> startTuneNotes() {
  console::TuneState state;
  double at = 0;
  std::vector<WrittenNote> notes;
  for (const console::ToneEvent& event : console::scheduleTune(
           std::string(console::tuneFirstPhrase) + std::string(console::tuneSecondPhrase), state)) {
    if (event.frequencyHz > 0) notes.push_back({at, event.soundSeconds, event.frequencyHz});
    at += event.soundSeconds + event.silentSeconds;
  }
  return notes;
}

// Ctrl-C, then the key that ends the fatal ending once its pause has passed.
void breakAndEnd(e2e::PtyHarness& run) {
  run.type(e2e::kCtrlC);
  ASSERT_TRUE(run.waitForText("Hit any key to return to system")) << run.screen().text();
  run.settle(500ms);  // type-ahead is thrown away after the pause
  run.type(" ");
  ASSERT_TRUE(run.waitForExit());
  EXPECT_EQ(run.exitCode(), 2);
}

// Ctrl-C half-way through the start tune: the time until "*Break*" shows.
double secondsToBreak(e2e::PtyHarness& run) {
  std::this_thread::sleep_for(1500ms);
  run.settle(1ms, 1ms);
  const auto pressed = Clock::now();
  run.type(e2e::kCtrlC);
  EXPECT_TRUE(run.waitForText("*Break*", 5s)) << run.screen().text();
  const double seconds = secondsSince(pressed);
  EXPECT_FALSE(run.screen().contains(kHelpText));
  return seconds;
}

TEST(SoundE2e, StartTuneSoundsOnTimeAndTheProgramGoesOn) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  e2e::SinkRecorder recorder(server);

  const long long bytesAtStart = recorder.bytesSoFar();
  const auto start = Clock::now();
  e2e::PtyHarness run({e2e::binary("digitfreq")}, {.env = server.env()});
  ASSERT_TRUE(run.waitForText(kHelpText, 10s)) << run.screen().text();
  const double helpSeconds = secondsSince(start);
  std::this_thread::sleep_for(200ms);  // the recording catches up
  const e2e::Recording recording = e2e::readRecording(recorder.stop());
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));

  const std::vector<WrittenNote> written = startTuneNotes();
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(recording);
  ASSERT_EQ(heard.size(), written.size());
  const double tuneSeconds = 3389 / 1000.0;
  const double startSeconds = static_cast<double>(bytesAtStart - recording.headerBytes) /
                              recording.bytesPerFrame / recording.sampleRate;
  const double onsetDelay = heard[0].onsetSeconds - startSeconds - written[0].onsetSeconds;

  std::printf("onset delay after the start (upper bound): %.1f ms\n", onsetDelay * 1000);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    const double onset = heard[i].onsetSeconds - heard[0].onsetSeconds;
    std::printf("note %zu: %7.1f Hz (%d)  at %7.1f ms (%7.1f)  sounds %6.1f ms (%6.1f)\n", i + 1,
                heard[i].pitchHz, written[i].hz, onset * 1000,
                written[i].onsetSeconds * 1000 - written[0].onsetSeconds * 1000,
                heard[i].lengthSeconds * 1000, written[i].soundSeconds * 1000);
    EXPECT_NEAR(heard[i].pitchHz, written[i].hz, written[i].hz * 0.01);
    EXPECT_NEAR(onset, written[i].onsetSeconds - written[0].onsetSeconds, 0.030);
    // The fades at both ends take a little from the loud part heard.
    EXPECT_NEAR(heard[i].lengthSeconds, written[i].soundSeconds,
                written[i].soundSeconds * 0.02 + 0.002);
  }
  std::printf("help screen after %.1f ms; tune %.1f ms\n", helpSeconds * 1000, tuneSeconds * 1000);
  EXPECT_LE(helpSeconds, 3.6);
}

// Under a file-size limit too: the sound server's client makes a large shared memory pool,
// which counts against the limit and must not end the program.
TEST(SoundE2e, CtrlCCutsTheTuneAtOnce) {
  const e2e::SoundServer server;
  if (!server.running()) GTEST_SKIP() << server.whyNot();
  e2e::SinkRecorder recorder(server);
  e2e::PtyHarness run({e2e::commandPath("prlimit"), "--fsize=4096", e2e::binary("digitfreq")},
                      {.env = server.env()});
  const double breakSeconds = secondsToBreak(run);
  std::printf("*Break* %.1f ms after Ctrl-C\n", breakSeconds * 1000);
  EXPECT_LT(breakSeconds, 0.050);
  std::this_thread::sleep_for(300ms);
  const std::vector<e2e::HeardNote> heard = e2e::heardNotes(e2e::readRecording(recorder.stop()));
  // Three G and the E flat had begun; the E flat is cut short.
  ASSERT_EQ(heard.size(), 4U);
  EXPECT_LT(heard[3].lengthSeconds, startTuneNotes()[3].soundSeconds - 0.1);
  ASSERT_NO_FATAL_FAILURE(breakAndEnd(run));
}

TEST(BellE2e, CtrlCEndsTheTuneAtOnce) {
  const console::testing::TempDir noServer;
  e2e::PtyHarness run({e2e::binary("digitfreq")},
                      {.env = {"XDG_RUNTIME_DIR=" + noServer.path(),
                               "PULSE_SERVER=unix:" + noServer.file("none")}});
  const double breakSeconds = secondsToBreak(run);
  EXPECT_LT(breakSeconds, 0.050);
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
  constexpr std::string_view kLibrary = "libportaudio.so";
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
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(loadedFiles(trace).find(kLibrary), std::string::npos) << "a tune on a terminal";
  }
}

}  // namespace
