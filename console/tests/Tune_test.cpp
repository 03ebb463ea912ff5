/*
 * Follows a tune from its text to what is heard. scheduleTune turns the text into ToneEvents, each
 * a frequency with its sounding and silent seconds, and the other tests take such events on to a
 * recording audio, to samples or to the terminal's bell. Tempo, octave, length and articulation
 * live in a TuneState that outlasts the call, so an expected time or pitch depends on what was
 * scheduled before with the same state. The BellAudio tests run on a clock that steps instead of
 * waiting, while the tests on the TuneOnTheBell fixture go through the whole player with keys
 * scripted to arrive during the tune.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "console/base/ProgramError.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"
#include "console/sound/AudioOutput.h"
#include "console/sound/BellAudio.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace console {
namespace {

using testing::RecordingAudio;
using testing::ScriptedTerminal;

// Durations such as 1/6 s have no exact binary form, so seconds are compared within this margin.
// Frequencies are whole numbers and must match exactly.
constexpr double kTolerance = 1e-9;

// A note of `seconds` at normal articulation: 7/8 sounding.
ToneEvent normal(int hz, double seconds) { return {hz, seconds * 7 / 8, seconds / 8}; }
// Frequency 0 marks silence. The whole time goes into the silent part, so a pause split 7/8 to 1/8
// like a note would fail the comparison.
ToneEvent rest(double seconds) { return {0, 0, seconds}; }

void expectSchedule(const std::vector<ToneEvent>& actual, const std::vector<ToneEvent>& expected) {
  // Keeps the loop from indexing past the shorter list. A failed ASSERT returns from this helper
  // only; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(actual[i].frequencyHz, expected[i].frequencyHz);
    EXPECT_NEAR(actual[i].soundSeconds, expected[i].soundSeconds, kTolerance);
    EXPECT_NEAR(actual[i].silentSeconds, expected[i].silentSeconds, kTolerance);
  }
}

// At tempo 180 a quarter lasts 60/180 = 1/3 s, so 2/3 is a half and 1/6 an eighth. The phrase
// takes 2/3 + 4 * 1/6 + 2/3 = 2 s.
const std::vector<ToneEvent> kFirstPhrase = {rest(2.0 / 3),        rest(1.0 / 6),
                                             normal(392, 1.0 / 6), normal(392, 1.0 / 6),
                                             normal(392, 1.0 / 6), normal(311, 2.0 / 3)};
// At the tempo and octave the first phrase leaves behind.
const std::vector<ToneEvent> kSecondPhrase = {rest(1.0 / 18),       rest(1.0 / 6),
                                              normal(349, 1.0 / 6), normal(349, 1.0 / 6),
                                              normal(349, 1.0 / 6), normal(294, 2.0 / 3)};

std::string startTune() { return std::string(kTuneFirstPhrase) + std::string(kTuneSecondPhrase); }

double totalSeconds(const std::vector<ToneEvent>& schedule) {
  double total = 0;
  for (const ToneEvent& event : schedule) total += event.soundSeconds + event.silentSeconds;
  return total;
}

TEST(ScheduleTune, PhrasesSoundAsWritten) {
  TuneState state;
  expectSchedule(scheduleTune(kTuneFirstPhrase, state), kFirstPhrase);
  expectSchedule(scheduleTune(kTuneSecondPhrase, state), kSecondPhrase);
}

TEST(ScheduleTune, StartTuneIsBothPhrasesJoined) {
  TuneState state;
  std::vector<ToneEvent> expected = kFirstPhrase;
  expected.insert(expected.end(), kSecondPhrase.begin(), kSecondPhrase.end());
  expectSchedule(scheduleTune(startTune(), state), expected);
  // These are the values left after the last character. They are what a later tune starts from
  // when it names no tempo, octave or length itself.
  EXPECT_EQ(state.tempo, 180);
  EXPECT_EQ(state.octave, 2);
  EXPECT_EQ(state.length, 2);
}

TEST(ScheduleTune, SecondPhraseAtProgramStartUsesStartValues) {
  // Tempo 120, octave 4: a quarter lasts 1/2 s; F and D are four times their octave-2 pitch
  // before rounding (5588/4 and 4699/4 from octave 6).
  TuneState state;
  // The same text as in kSecondPhrase, but a quarter is 1/2 s instead of 1/3 s, so times grow by
  // 3/2: the first rest goes from 1/18 to 1/12 s and the last note from 2/3 to 1 s.
  expectSchedule(scheduleTune(kTuneSecondPhrase, state),
                 {rest(1.0 / 12), rest(1.0 / 4), normal(1397, 0.25), normal(1397, 0.25),
                  normal(1397, 0.25), normal(1175, 1.0)});
}

TEST(ScheduleTune, LengthsAndDots) {
  struct Case {
    const char* text;
    double seconds;  // of the last event, at tempo 120 unless set
  };
  // At tempo 120 a whole note lasts 2 s. The first dot adds half the length and the second a
  // quarter: 0.5, 0.75, 0.875. "C0" falls back to the default length, and "C16 C" shows that a
  // note's own length does not become the default, since the second C is a quarter again.
  const Case cases[] = {
      {"C", 0.5},
      {"C.", 0.75},
      {"C..", 0.875},
      {"C . .", 0.875},
      {"C8", 0.25},
      {"C0", 0.5},
      {"L8 C", 0.25},
      {"L8 C2.", 1.5},
      {"C16 C", 0.5},
      {"P4.", 0.75},
      {"P1", 2.0},
      {"T60 P4", 1.0},
      {"T255 C64", 240.0 / (255 * 64)},
      {"L16 N0", 0.125},
      {"N40.", 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TuneState state;
    const std::vector<ToneEvent> schedule = scheduleTune(c.text, state);
    // back() on an empty vector is undefined, so the test must stop here if nothing was scheduled.
    ASSERT_FALSE(schedule.empty());
    const ToneEvent& last = schedule.back();
    EXPECT_NEAR(last.soundSeconds + last.silentSeconds, c.seconds, kTolerance);
  }
}

TEST(ScheduleTune, ArticulationDividesSoundAndSilence) {
  TuneState state;
  // C in the starting octave 4 for 0.5 s: staccato sounds 3/4 of it (0.375), legato all of it,
  // normal 7/8 (0.4375).
  expectSchedule(scheduleTune("MS C ML C MN C", state),
                 {{1047, 0.375, 0.125}, {1047, 0.5, 0.0}, {1047, 0.4375, 0.0625}});
  // A pause is silent whatever the articulation.
  expectSchedule(scheduleTune("ML P4", state), {rest(0.5)});
  EXPECT_EQ(state.articulation, Articulation::Legato);
  // A mode command schedules no note that is looked at here; its effect is read from the state,
  // which still carries the settings of the calls above.
  scheduleTune("MB", state);
  EXPECT_EQ(state.musicMode, MusicMode::Background);
  scheduleTune("MF", state);
  EXPECT_EQ(state.musicMode, MusicMode::Foreground);
}

TEST(ScheduleTune, Pitches) {
  struct Case {
    const char* text;
    int hz;
  };
  // Numbered notes count semitones from 1 at octave 0's C: N34 is 33 above it, 2 * 12 + 9, hence
  // the A of octave 2 at 440 Hz. "O6 N32" gives 392 because the number ignores the current octave.
  // "O2 <<<A" stops at octave 0 and sounds 110 Hz.
  const Case cases[] = {
      {"O2 A", 440},    {"O2 G", 392},   {"O2 E-", 311},   {"O2 D#", 311},   {"O2 D+", 311},
      {"O2 F", 349},    {"O2 D", 294},   {"O2 C", 262},    {"O3 A", 880},    {"O6 B", 7902},
      {"O0 C", 65},     {"O0 A", 110},   {"o2 e-", 311},   {"O2 B-", 466},   {"O2 G-", 370},
      {"N1", 65},       {"N34", 440},    {"N84", 7902},    {"N13", 131},     {"O6 N32", 392},
      {"O2 <<<A", 110}, {"O0 < A", 110}, {"O6 > A", 7040}, {"O5 > A", 7040}, {"O2 > A", 880},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TuneState state;
    const std::vector<ToneEvent> schedule = scheduleTune(c.text, state);
    // An octave command adds no event of its own, so one note means exactly one entry and
    // schedule[0] is that note.
    ASSERT_EQ(schedule.size(), 1U);
    EXPECT_EQ(schedule[0].frequencyHz, c.hz);
  }
}

TEST(ScheduleTune, OctaveMovesStayWithinRange) {
  TuneState state;
  // From octave 1 the first step reaches 0 and the other two change nothing; they are no error,
  // unlike "O7" in the bad texts.
  scheduleTune("O1 <<<", state);
  EXPECT_EQ(state.octave, 0);
  scheduleTune("O5 >>>", state);
  EXPECT_EQ(state.octave, 6);
  // A numbered note leaves the octave alone.
  scheduleTune("O3 N84", state);
  EXPECT_EQ(state.octave, 3);
}

TEST(ScheduleTune, BadTextIsIllegalFunctionCall) {
  // Covers values just outside a range (T31, L65, N85), commands without their number, a number
  // too large for an int, and sharps or flats that would fall on no black key, such as B# and F-.
  const char* cases[] = {"B#",  "C-",   "E#",  "F-",  "B+",
                         "e#",  "T300", "T31", "T",   "O7",
                         "O",   "L0",   "L65", "L",   "P0",
                         "P65", "P",    "N85", "N",   "C65",
                         "M",   "MX",   "X",   "C#-", "T99999999999999"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A fresh state for each text, so that whatever a failing text has already set cannot affect
    // the next one.
    TuneState state;
    try {
      scheduleTune(text, state);
      ADD_FAILURE() << "no error";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.code, ErrorCode::IllegalFunctionCall);
    }
  }
}

TEST(ScheduleTune, RangeLimitsAreAccepted) {
  TuneState state;
  // Both ends of the number ranges, next to the values refused above: T32 passes where T31 fails,
  // and P64 where P65 fails.
  EXPECT_NO_THROW(scheduleTune("T32 T255 O0 O6 L1 L64 P1 P64 C64 N0 N84 C# D- G# A+ B- E-", state));
}

// Notes what the terminal had been shown when the tune began.
class PresentsAtPlay : public AudioOutput {
 public:
  // Only a reference is kept, so the terminal must outlive this object; the test declares it
  // first.
  explicit PresentsAtPlay(const ScriptedTerminal& terminal) : terminal_(terminal) {}
  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    (void)clock;
    // Taken on entry, so the count covers only what was presented before the tune was handed over.
    presentsSeen.push_back(terminal_.presents());
    schedules.push_back(schedule);
  }
  std::vector<int> presentsSeen;
  std::vector<std::vector<ToneEvent>> schedules;

 private:
  const ScriptedTerminal& terminal_;
};

TEST(TunePlayer, StateCarriesFromOnePlayToTheNext) {
  ScriptedTerminal terminal;
  Console console(terminal, testing::realFileSystem(), "TEST");
  RecordingAudio audio;
  TunePlayer player(console, audio);

  player.play(kTuneSecondPhrase);
  player.play(startTune());
  player.play(kTuneSecondPhrase);

  ASSERT_EQ(audio.plays().size(), 3U);
  // The first play runs on the starting values, so its D is in octave 4. The second play leaves
  // tempo 180 and octave 2 behind, and the third therefore matches kSecondPhrase.
  EXPECT_EQ(audio.plays()[0].back().frequencyHz, 1175);
  expectSchedule(audio.plays()[2], kSecondPhrase);
  EXPECT_EQ(player.state().tempo, 180);
}

TEST(TunePlayer, ShowsTheScreenBeforeTheTuneAndChecksForF10After) {
  ScriptedTerminal terminal;
  Console console(terminal, testing::realFileSystem(), "TEST");
  PresentsAtPlay audio(terminal);
  TunePlayer player(console, audio);
  console.setHotKey();
  const int presentsBefore = terminal.presents();
  terminal.pressDuringWork(testing::kF10);

  // The exception must come after the audio has had the tune: the checks below still find one full
  // schedule recorded.
  EXPECT_THROW(player.play(kTuneFirstPhrase), HotKeyPressed);
  ASSERT_EQ(audio.schedules.size(), 1U);
  EXPECT_GT(audio.presentsSeen[0], presentsBefore);
  expectSchedule(audio.schedules[0], kFirstPhrase);
}

TEST(TunePlayer, BadTuneSoundsNothing) {
  ScriptedTerminal terminal;
  Console console(terminal, testing::realFileSystem(), "TEST");
  RecordingAudio audio;
  TunePlayer player(console, audio);
  try {
    // Valid notes stand before the bad one. Nothing may be recorded, so the text has to be
    // scheduled to its end before any of it goes to the audio.
    player.play("T180 GGG B#");
    ADD_FAILURE() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code, ErrorCode::IllegalFunctionCall);
  }
  EXPECT_TRUE(audio.plays().empty());
}

// Sign changes between non-zero samples: about two per period.
int zeroCrossings(const std::vector<float>& samples, std::size_t count) {
  int crossings = 0;
  float previous = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // A zero sample has no sign. Skipping it keeps the last real sign in `previous`, so a wave
    // passing +, 0, - counts as one crossing, not two or none.
    if (samples[i] == 0.0f) continue;
    if (previous != 0.0f && (samples[i] > 0) != (previous > 0)) ++crossings;
    previous = samples[i];
  }
  return crossings;
}

TEST(Synthesize, ToneHasItsPitchThenSilence) {
  constexpr int kRate = 44100;
  for (const int hz : {65, 311, 440, 7902}) {
    SCOPED_TRACE(hz);
    const ToneEvent event{hz, 0.5, 0.25};
    const std::vector<float> samples = synthesize(event, kRate);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(0.75 * kRate));
    const std::size_t soundEnd = kRate / 2;
    // Two crossings per period over half a second equal the frequency itself: 440 Hz makes 220
    // periods and about 440 crossings. The margin of 2 allows for the ends of the tone.
    EXPECT_NEAR(zeroCrossings(samples, soundEnd), hz, 2);  // 2 * hz * 0.5 s
    float loudest = 0;
    for (std::size_t i = 0; i < soundEnd; ++i) loudest = std::max(loudest, std::abs(samples[i]));
    EXPECT_GT(loudest, 0.1f);
    EXPECT_LE(loudest, 1.0f);
    // Faded in and out: no click at either end.
    EXPECT_LT(std::abs(samples[0]), 0.01f);
    EXPECT_LT(std::abs(samples[soundEnd - 1]), 0.01f);
    for (std::size_t i = soundEnd; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0.0f) << i;
  }
}

TEST(Synthesize, PauseIsAllZeros) {
  // The second event has sounding time but frequency 0; it must give silence of the full length
  // too, (0.25 + 0.25) * 8000 = 4000 samples.
  for (const ToneEvent& event : {ToneEvent{0, 0.0, 0.5}, ToneEvent{0, 0.25, 0.25}}) {
    const std::vector<float> samples = synthesize(event, 8000);
    ASSERT_EQ(samples.size(), 4000U);
    for (const float sample : samples) ASSERT_EQ(sample, 0.0f);
  }
}

// Time that passes only by waiting: each wait moves the clock to its due moment.
class SteppingClock : public TuneClock {
 public:
  [[nodiscard]] TimePoint now() const override { return now_; }
  // The maximum keeps the clock from running backwards when a due moment has already passed.
  void waitUntil(TimePoint due) override { now_ = std::max(now_, due); }
  [[nodiscard]] long long elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - TimePoint{}).count();
  }

 private:
  TimePoint now_{};
};

TEST(BellAudio, RingsAtEachSoundingNoteAndKeepsTheTime) {
  ScriptedTerminal terminal;
  BellAudio bell(terminal);
  SteppingClock clock;
  TuneState state;
  const std::vector<ToneEvent> schedule = scheduleTune(startTune(), state);
  bell.play(schedule, clock);
  // Three G, E flat, three F and D; the four rests do not ring.
  EXPECT_EQ(terminal.bells(), 8);
  // 2 s for the first phrase, 25/18 s for the second, whole milliseconds without drift.
  EXPECT_EQ(clock.elapsedMs(), std::lround(totalSeconds(schedule) * 1000));
  // The exact sum is 3388.9 ms. Rounding each event separately would add up to 3393 ms, so due
  // moments have to be reckoned from the start of the tune.
  EXPECT_EQ(clock.elapsedMs(), 3389);

  // A note too low to hear keeps its time but does not ring.
  bell.play({{0, 0.5, 0.0}}, clock);
  EXPECT_EQ(terminal.bells(), 8);
  EXPECT_EQ(clock.elapsedMs(), 3889);
}

// A sound card that stalled 1.5 s into the start tune: the three G are over and not rung, the
// E flat sounding then rings at once, and the tune ends at its time.
TEST(BellAudio, TakesATuneOverFromWhereItStands) {
  ScriptedTerminal terminal;
  BellAudio bell(terminal);
  SteppingClock clock;
  TuneState state;
  const std::vector<ToneEvent> schedule = scheduleTune(startTune(), state);
  const TuneClock::TimePoint start = clock.now();
  clock.waitUntil(start + std::chrono::milliseconds(1500));
  // The start lies 1500 ms behind the clock. The E flat runs from 1333 ms to 2000 ms, so it is the
  // note under way; with three F and the D that makes 5 rings.
  bell.play(schedule, clock, start);
  EXPECT_EQ(terminal.bells(), 5);
  EXPECT_EQ(clock.elapsedMs(), 3389);
}

// The tunes below sound on the bell, so that their waits watch the scripted keyboard.
class TuneOnTheBell : public ::testing::Test {
 protected:
  // Members are built in this order, and the later ones take references to the earlier: the
  // console and the bell need the terminal, the player needs both of them.
  ScriptedTerminal terminal_;
  Console console_{terminal_, testing::realFileSystem(), "TEST"};
  BellAudio bell_{terminal_};
  TunePlayer player_{console_, bell_};
};

TEST_F(TuneOnTheBell, CtrlCEndsTheTuneAtOnce) {
  terminal_.pressDuringWork(testing::kCtrlC);
  const auto start = std::chrono::steady_clock::now();
  try {
    player_.play(startTune());
    ADD_FAILURE() << "the tune played to its end";
  } catch (const ProgramEnding& ending) {
    EXPECT_EQ(ending.status, kExitBreak);
  }
  // The opening rests last 5/6 s, so ending within 50 ms shows that the wait itself was cut short.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(terminal_.bells(), 0);  // broken in the opening rest
  EXPECT_EQ(testing::rowUtf8(console_.screen(), 1).substr(0, 7), "*Break*");
}

TEST_F(TuneOnTheBell, F10IsTakenDuringTheTuneAndActsWhenItIsOver) {
  console_.setHotKey();
  terminal_.pressDuringWork(testing::kF10);
  // Each note lasts 240 / (255 * 64) s, about 15 ms, which keeps the test short. Three rings show
  // that the key did not cut the tune off.
  EXPECT_THROW(player_.play("T255 L64 CDE"), HotKeyPressed);
  EXPECT_EQ(terminal_.bells(), 3);
  EXPECT_TRUE(terminal_.scriptUsedUp());
}

}  // namespace
}  // namespace console
