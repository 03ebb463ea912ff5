#include "NumberFreqAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ProgramTesting.h"

namespace numberfreq {

// Readable failure messages for the report lines.
// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NumberLine& line, std::ostream* os) {
  *os << "{number " << line.number << ", hits " << line.hits << ", partner "
      << line.mostDrawnWith.partner << ", count " << line.mostDrawnWith.count << "}";
}

namespace {

using console::testing::Drawings;

console::DrawingTable makeTable(const Drawings& drawings) {
  return console::testing::drawingTable(6, drawings);
}

// The report computed the long way, over the numbers 1 to G.
std::vector<NumberLine> exchangeSortReport(const console::DrawingTable& table, int gameSize) {
  std::vector<NumberLine> lines;
  for (const auto& line : console::testing::exchangeSortReport(table, 1, gameSize)) {
    lines.push_back(
        {static_cast<std::int16_t>(line.value),
         static_cast<std::int16_t>(line.hits),
         {static_cast<std::int16_t>(line.partner), static_cast<std::int16_t>(line.count)}});
  }
  return lines;
}

struct LineCase {
  std::string name;
  std::int16_t gameSize;
  Drawings drawings;
  NumberLine expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class NumberLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(NumberLineCases, GivesHitsAndPartner) {
  const LineCase& c = GetParam();
  const auto table = makeTable(c.drawings);
  PairingCounter counter(table, c.gameSize);
  const NumberLine line = counter.line(c.expected.number);
  EXPECT_EQ(line.hits, c.expected.hits);
  EXPECT_EQ(line.mostDrawnWith.partner, c.expected.mostDrawnWith.partner);
  EXPECT_EQ(line.mostDrawnWith.count, c.expected.mostDrawnWith.count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLineCases,
    ::testing::Values(
        LineCase{
            "TieGoesToLowerPartner", 9, {{1, 9, 5, 2, 3, 4}, {1, 5, 9, 6, 7, 8}}, {1, 2, {5, 2}}},
        LineCase{"HigherCountBeatsLowerPartner",
                 49,
                 {{1, 2, 10, 11, 12, 13}, {1, 10, 20, 21, 22, 23}},
                 {1, 2, {10, 2}}},
        LineCase{"RepeatedNumberCountsOnce", 49, {{7, 7, 7, 12, 12, 30}}, {7, 1, {12, 1}}},
        LineCase{"RepeatedPartnerCountsOnce", 49, {{7, 7, 7, 12, 12, 30}}, {12, 1, {7, 1}}},
        LineCase{"ValuesOutsideTheGameNeverMatch", 10, {{0, -3, 11, 49, 5, 5}}, {5, 1, {1, 0}}},
        LineCase{"NoDrawingsGivesLowestOtherNumber", 3, {}, {3, 0, {1, 0}}},
        LineCase{"NoDrawingsForNumberOneGivesTwo", 3, {}, {1, 0, {2, 0}}},
        LineCase{"NumberNeverDrawnWithOthers", 49, {{4, 4, 4, 4, 4, 4}}, {4, 1, {1, 0}}},
        LineCase{"GameOfOneHasPartnerZero", 1, {{1, 2, 3, 4, 5, 6}}, {1, 1, {0, 0}}},
        LineCase{"TopOfTheRange", 32767, {{32767, 1, 2, 3, -32768, 0}}, {32767, 1, {1, 1}}},
        LineCase{"UnDrawnNumberInAHugeGame", 32767, {{32767, 1, 2, 3, 4, 5}}, {32766, 0, {1, 0}}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(NumberReport, GameBelowOneHasNoLines) {
  const auto table = makeTable({{1, 2, 3, 4, 5, 6}});
  EXPECT_TRUE(numberReport(table, 0).empty());
  EXPECT_TRUE(numberReport(table, -5).empty());
  EXPECT_TRUE(numberReport(table, -32768).empty());
}

TEST(NumberReport, NoDrawingsGiveZeroCountsOnEveryLine) {
  const auto lines = numberReport(makeTable({}), 4);
  const std::vector<NumberLine> expected = {
      {1, 0, {2, 0}}, {2, 0, {1, 0}}, {3, 0, {1, 0}}, {4, 0, {1, 0}}};
  EXPECT_EQ(lines, expected);
}

TEST(NumberReport, EqualsTheExchangeSortOnRandomHistories) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 400; ++trial) {
    const int gameSize = std::uniform_int_distribution<int>(-1, 24)(random);
    const int drawingCount = std::uniform_int_distribution<int>(0, 25)(random);
    // Small ranges make repeats and ties common; a few values fall outside the game.
    std::uniform_int_distribution<int> value(-1, std::max(gameSize, 1) + 2);
    Drawings drawings(static_cast<std::size_t>(drawingCount));
    for (auto& drawing : drawings) {
      for (int p = 0; p < 6; ++p) {
        drawing.push_back(static_cast<std::int16_t>(value(random)));
      }
    }
    const auto table = makeTable(drawings);
    ASSERT_EQ(numberReport(table, static_cast<std::int16_t>(gameSize)),
              exchangeSortReport(table, gameSize))
        << "trial " << trial << ", G " << gameSize << ", N " << drawingCount;
  }
}

TEST(PairingCounter, PollsOncePerDrawingTested) {
  const auto table = makeTable({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7}});
  int polls = 0;
  const auto poll = [&] { ++polls; };
  PairingCounter counter(table, 49, poll);
  EXPECT_EQ(polls, 3);
  polls = 0;
  (void)counter.line(1, poll);
  EXPECT_EQ(polls, 2);
}

TEST(PairingCounter, LineAbandonedByThePollLeavesNothingBehind) {
  const auto table = makeTable({{1, 2, 3, 4, 5, 6}, {1, 2, 8, 9, 10, 11}, {1, 3, 4, 5, 6, 7}});
  PairingCounter counter(table, 11);
  struct Abandoned {};
  int polls = 0;
  EXPECT_THROW((void)counter.line(1,
                                  [&] {
                                    if (++polls == 2) throw Abandoned{};
                                  }),
               Abandoned);
  const auto fresh = numberReport(table, 11);
  for (std::int16_t n = 1; n <= 11; ++n) {
    EXPECT_EQ(counter.line(n), fresh[static_cast<std::size_t>(n) - 1]) << n;
  }
}

}  // namespace
}  // namespace numberfreq
