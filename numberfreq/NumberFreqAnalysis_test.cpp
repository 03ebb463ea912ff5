#include "NumberFreqAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace numberfreq {

// Readable failure messages for the report lines.
// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NumberLine& line, std::ostream* os) {
  *os << "{number " << line.number << ", hits " << line.hits << ", partner "
      << line.mostDrawnWith.partner << ", count " << line.mostDrawnWith.count << "}";
}

namespace {

using Drawings = std::vector<std::vector<std::int16_t>>;

console::DrawingTable makeTable(const Drawings& drawings) {
  console::DrawingTable table(static_cast<std::int16_t>(drawings.size()), 6);
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    for (std::size_t p = 0; p < 6; ++p) {
      table.at(static_cast<int>(d) + 1, static_cast<int>(p) + 1) = drawings[d][p];
    }
  }
  return table;
}

// The report computed the long way: for every number, a partner list filled in ascending
// order and exchange-sorted after every entry added, entry 1 reported.
std::vector<NumberLine> exchangeSortReport(const console::DrawingTable& table, int gameSize) {
  const auto holds = [&](int d, int value) {
    for (int p = 1; p <= 6; ++p) {
      if (table.at(d, p) == value) return true;
    }
    return false;
  };
  std::vector<NumberLine> lines;
  for (int n = 1; n <= gameSize; ++n) {
    int hits = 0;
    for (int d = 1; d <= table.drawingCount(); ++d) {
      hits += holds(d, n) ? 1 : 0;
    }
    std::vector<PartnerEntry> list(static_cast<std::size_t>(gameSize) + 1);  // 1 to G used
    int k = 0;
    for (int m = 1; m <= gameSize; ++m) {
      if (m == n) continue;
      ++k;
      int together = 0;
      for (int d = 1; d <= table.drawingCount(); ++d) {
        together += holds(d, n) && holds(d, m) ? 1 : 0;
      }
      list[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(m),
                                           static_cast<std::int16_t>(together)};
      for (int i = 1; i <= k - 1; ++i) {
        for (int j = i + 1; j <= k; ++j) {
          auto& a = list[static_cast<std::size_t>(i)];
          auto& b = list[static_cast<std::size_t>(j)];
          if (a.count < b.count) std::swap(a, b);
        }
      }
    }
    lines.push_back({static_cast<std::int16_t>(n), static_cast<std::int16_t>(hits), list[1]});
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
