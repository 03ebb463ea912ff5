/*
 * Feeds a StreamWatch made-up stream figures at chosen moments and checks whether it judges a
 * playing tune to be sounding, stalled or done. One watch takes the looks of a case in order, so
 * later figures can be judged against earlier ones; the verdict of the last look is the one
 * compared. No real time passes: moments are offsets from a fixed start, and the tune ends 3 s
 * after it.
 */
#include "console/audio/StreamWatch.h"

#include <gtest/gtest.h>

namespace console::audio {
namespace {

using namespace std::chrono_literals;
using Verdict = StreamWatch::Verdict;
using Clock = StreamWatch::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1000s;
const Clock::time_point kTuneEnd = kStart + 3s;

// The stream's clock runs 100 s ahead of the steady clock.
StreamFigures running(std::uint64_t callbacks, double lastSampleAt = -1) {
  StreamFigures figures;
  figures.callbacks = callbacks;
  figures.advances = callbacks;
  figures.runSeconds = 1.0;
  figures.clockKnown = true;
  figures.clockOffset = 100;
  // The default of -1 must not count as a last sample already heard: at 250 ms in TimeRuns the
  // stream's time is 1100.25, far past -1, yet the tune is still sounding.
  figures.lastSampleDacTime = lastSampleAt;
  return figures;
}

double streamTime(Clock::time_point at) {
  return std::chrono::duration<double>(at.time_since_epoch()).count() + 100;
}

struct Look {
  StreamFigures figures;
  Clock::duration at;  // from the start
};

struct WatchCase {
  const char* name;
  std::vector<Look> looks;
  Verdict last;
};

// Callbacks have come, but hardly any running time. Seen unchanged after 1950 ms this still passes
// as waking up; after 2550 ms it is a stall.
StreamFigures primed() {
  StreamFigures figures = running(5);
  figures.runSeconds = 0.0005;
  return figures;
}

StreamFigures holding(std::uint64_t callbacks, double bufferSeconds) {
  StreamFigures figures = running(callbacks);
  figures.bufferSeconds = bufferSeconds;
  return figures;
}

// `underflows` of `callbacks` (from the start) flagged a gap.
StreamFigures underflowing(std::uint64_t callbacks, std::uint64_t underflows, double runSeconds) {
  StreamFigures figures = running(callbacks);
  figures.underflows = underflows;
  figures.runSeconds = runSeconds;
  return figures;
}

// Sets no clock offset, so 0.01 cannot be placed on the steady clock. The tune's nominal end
// decides instead: sounding at 2900 ms, done at 3000 ms.
StreamFigures withoutTimes() {
  StreamFigures figures;
  figures.callbacks = figures.advances = 300;
  figures.runSeconds = 1.0;
  figures.lastSampleDacTime = 0.01;
  return figures;
}

class StreamWatchVerdicts : public ::testing::TestWithParam<WatchCase> {};

TEST_P(StreamWatchVerdicts, FollowTheStreamsOwnClock) {
  StreamWatch watch(kStart, kTuneEnd);
  Verdict verdict = Verdict::Sounding;
  for (const Look& look : GetParam().looks) verdict = watch.look(look.figures, kStart + look.at);
  EXPECT_EQ(verdict, GetParam().last);
}

// Steady time 1003.4 s is stream time 1103.4 s, so a look at 3390 ms comes 10 ms too early and one
// at 3400 ms finds the tune done.
const double kLastSample = streamTime(kTuneEnd + 400ms);  // a server holding 400 ms

// Several cases pair up around a limit: with 0.2 s held, figures unchanged for 380 ms pass and for
// 420 ms are a stall. Underflows count by what is new between looks: 12 of 20 new callbacks is a
// stall, while 52 early ones are forgiven once later callbacks add none.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamWatchVerdicts,
    ::testing::Values(
        WatchCase{"FirstCallbackStillDue", {{{}, 150ms}}, Verdict::Sounding},
        WatchCase{"NoCallbackAtAll", {{{}, 250ms}}, Verdict::Stalled},
        WatchCase{"ServerStillWaking", {{primed(), 50ms}, {primed(), 2000ms}}, Verdict::Sounding},
        WatchCase{"ServerNeverWakes", {{primed(), 50ms}, {primed(), 2600ms}}, Verdict::Stalled},
        WatchCase{"TimeRuns", {{running(10), 100ms}, {running(20), 250ms}}, Verdict::Sounding},
        WatchCase{"TimeStops", {{running(10), 100ms}, {running(10), 350ms}}, Verdict::Stalled},
        // A server that holds 200 ms may call back as rarely.
        WatchCase{"ServerHoldingMuchCallsRarely",
                  {{holding(10, 0.2), 100ms}, {holding(10, 0.2), 480ms}},
                  Verdict::Sounding},
        WatchCase{"ServerHoldingMuchStops",
                  {{holding(10, 0.2), 100ms}, {holding(10, 0.2), 520ms}},
                  Verdict::Stalled},
        WatchCase{"MostCallbacksUnderflow",
                  {{underflowing(20, 0, 0.3), 300ms}, {underflowing(40, 12, 0.4), 400ms}},
                  Verdict::Stalled},
        // Filling a 200 ms buffer flags the first fifty callbacks.
        WatchCase{"UnderflowsWhileTheBufferFills",
                  {{underflowing(60, 52, 0.08), 100ms},
                   {underflowing(80, 52, 0.3), 300ms},
                   {underflowing(120, 52, 0.5), 500ms}},
                  Verdict::Sounding},
        WatchCase{"LastSampleNotYetHeard",
                  {{running(500, kLastSample), 3000ms}, {running(510, kLastSample), 3390ms}},
                  Verdict::Sounding},
        WatchCase{"LastSampleHeard", {{running(530, kLastSample), 3400ms}}, Verdict::Done},
        // The clock never gets there: the stop plays what is held.
        WatchCase{"ClockNeverGetsThere",
                  {{running(500, kLastSample + 60), 2900ms},
                   {running(510, kLastSample + 60), 3100ms},
                   {running(520, kLastSample + 60), 3300ms},
                   {running(530, kLastSample + 60), 3500ms}},
                  Verdict::Done},
        WatchCase{"WithoutTimesBeforeTheEnd", {{withoutTimes(), 2900ms}}, Verdict::Sounding},
        WatchCase{"WithoutTimesAtTheEnd", {{withoutTimes(), 3000ms}}, Verdict::Done}),
    [](const ::testing::TestParamInfo<WatchCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace console::audio
