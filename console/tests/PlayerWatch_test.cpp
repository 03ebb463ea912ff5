#include "console/audio/PlayerWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace console::audio {
namespace {

using namespace std::chrono_literals;
using Clock = PlayerWatch::Clock;
using Verdict = PlayerWatch::Verdict;
using Kind = PlayerReport::Kind;

// A report `at` milliseconds after the tune was asked for.
struct Timed {
  int at;
  PlayerReport report;
};

PlayerReport heard(double seconds, double buffer = 0.025) { return {Kind::Heard, seconds, buffer}; }

struct WatchCase {
  const char* name;
  std::vector<Timed> reports;
  int lookAt;  // ms after the tune was asked for
  Verdict verdict;
};

class PlayerWatchCases : public ::testing::TestWithParam<WatchCase> {};

TEST_P(PlayerWatchCases, JudgesTheReports) {
  const WatchCase& param = GetParam();
  const Clock::time_point asked{};
  PlayerWatch watch(asked, asked + 2000ms);  // a tune of two seconds
  for (const Timed& timed : param.reports) {
    watch.take(timed.report, asked + std::chrono::milliseconds(timed.at));
  }
  EXPECT_EQ(watch.look(asked + std::chrono::milliseconds(param.lookAt)), param.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerWatch, PlayerWatchCases,
    ::testing::Values(
        // The player, its library and the server get half a second to take the stream.
        WatchCase{"StartingWithinItsTime", {}, 450, Verdict::Sounding},
        WatchCase{"NeverTaken", {}, 501, Verdict::Stalled},
        // Taken, the server may take a while to begin; reports that only fill the buffer are
        // not progress, however many come.
        WatchCase{"BeginningLate", {{10, heard(0.3)}, {20, heard(0.3)}}, 2500, Verdict::Sounding},
        WatchCase{"NeverBegun",
                  {{10, heard(0.3)}, {20, heard(0.3)}, {30, heard(0.3)}},
                  2511,
                  Verdict::Stalled},
        // Begun 1.5 s late, its end is due 1.5 s late too.
        WatchCase{"EndingLateAfterALateBeginning",
                  {{10, heard(0.0)}, {1510, heard(0.01)}, {3490, heard(1.99)}},
                  3600,
                  Verdict::Sounding},
        WatchCase{"Progressing", {{10, heard(0.0)}, {400, heard(0.4)}}, 600, Verdict::Sounding},
        // Once sound runs, 200 ms and the server's buffer without progress is a stall, long
        // before the half second a start may take.
        WatchCase{"StopsAfterItsFirstProgress",
                  {{10, heard(0.0)}, {20, heard(0.01)}},
                  20 + 226,
                  Verdict::Stalled},
        WatchCase{"PauseWithinTheBuffer",
                  {{10, heard(0.0)}, {20, heard(0.01, 0.1)}},
                  20 + 299,
                  Verdict::Sounding},
        WatchCase{
            "Finished", {{10, heard(0.0)}, {1990, {Kind::Finished, 2.0, 0}}}, 5000, Verdict::Done},
        WatchCase{"NoDevice", {{5, {Kind::Failed, 0, 0}}}, 6, Verdict::Failed},
        // Progress to the end, but no word that it has been heard.
        WatchCase{"OverrunsTheTune",
                  {{10, heard(0.0)}, {20, heard(0.01)}, {2450, heard(1.99)}},
                  2501,
                  Verdict::Stalled}),
    [](const ::testing::TestParamInfo<WatchCase>& test) { return std::string(test.param.name); });

TEST(PlayerWatch, APlayerThatHasGoneIsGivenUpAtOnce) {
  const Clock::time_point asked{};
  PlayerWatch watch(asked, asked + 2000ms);
  watch.take(heard(0.0), asked + 10ms);
  watch.take(heard(0.1), asked + 100ms);
  watch.playerGone();
  EXPECT_EQ(watch.look(asked + 101ms), Verdict::Stalled);
}

}  // namespace
}  // namespace console::audio
