#include "NumberFreqAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/ProgramTesting.h"

namespace numberfreq {

// Readable failure messages for the report lines.
// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NumberLine& line, std::ostream* os) {
  *os << "{number " << line.number << ", hits " << line.hits << ", partner "
      << line.mostDrawnWith.partner << ", count " << line.mostDrawnWith.count << "}";
}

std::string methodName(CountingMethod method) {
  return method == CountingMethod::PairTable ? "PairTable" : "DrawingIndex";
}

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(CountingMethod method, std::ostream* os) { *os << methodName(method); }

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

constexpr CountingMethod kMethods[] = {CountingMethod::PairTable, CountingMethod::DrawingIndex};

struct LineCase {
  std::string name;
  std::int16_t gameSize;
  Drawings drawings;
  NumberLine expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLineCases[] = {
    {"TieGoesToLowerPartner", 9, {{1, 9, 5, 2, 3, 4}, {1, 5, 9, 6, 7, 8}}, {1, 2, {5, 2}}},
    {"HigherCountBeatsLowerPartner",
     49,
     {{1, 2, 10, 11, 12, 13}, {1, 10, 20, 21, 22, 23}},
     {1, 2, {10, 2}}},
    {"PartnerBelowTheNumber",
     49,
     {{30, 7, 12, 40, 41, 42}, {12, 30, 1, 2, 3, 4}},
     {30, 2, {12, 2}}},
    {"RepeatedNumberCountsOnce", 49, {{7, 7, 7, 12, 12, 30}}, {7, 1, {12, 1}}},
    {"RepeatedPartnerCountsOnce", 49, {{7, 7, 7, 12, 12, 30}}, {12, 1, {7, 1}}},
    {"ValuesOutsideTheGameNeverMatch", 10, {{0, -3, 11, 49, 5, 5}}, {5, 1, {1, 0}}},
    {"NoDrawingsGivesLowestOtherNumber", 3, {}, {3, 0, {1, 0}}},
    {"NoDrawingsForNumberOneGivesTwo", 3, {}, {1, 0, {2, 0}}},
    {"NumberNeverDrawnWithOthers", 49, {{4, 4, 4, 4, 4, 4}}, {4, 1, {1, 0}}},
    {"GameOfOneHasPartnerZero", 1, {{1, 2, 3, 4, 5, 6}}, {1, 1, {0, 0}}},
    {"TopOfTheRange", 32767, {{32767, 1, 2, 3, -32768, 0}}, {32767, 1, {1, 1}}},
    {"UnDrawnNumberInAHugeGame", 32767, {{32767, 1, 2, 3, 4, 5}}, {32766, 0, {1, 0}}},
};

// Every case by each method, but no table for a huge game (it would take gigabytes).
std::vector<std::tuple<CountingMethod, LineCase>> lineCasesByMethod() {
  std::vector<std::tuple<CountingMethod, LineCase>> cases;
  for (const LineCase& c : kLineCases) {
    for (const CountingMethod method : kMethods) {
      if (method == CountingMethod::DrawingIndex || c.gameSize <= 1024) {
        cases.emplace_back(method, c);
      }
    }
  }
  return cases;
}

class NumberLineCases : public ::testing::TestWithParam<std::tuple<CountingMethod, LineCase>> {};

TEST_P(NumberLineCases, GivesHitsAndPartner) {
  const auto& [method, c] = GetParam();
  const auto table = makeTable(c.drawings);
  PairingCounter counter(method, table, c.gameSize);
  EXPECT_EQ(counter.line(c.expected.number), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberLineCases, ::testing::ValuesIn(lineCasesByMethod()),
                         [](const auto& testInfo) {
                           return std::get<1>(testInfo.param).name +
                                  methodName(std::get<0>(testInfo.param));
                         });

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

// Both methods, and the choice between them, on either side of the switch: with up to 25
// drawings the table gives way to the index from G = 29 on. Most drawings have the lotto's six
// positions, which the table counts its own way; one trial in four has another length.
TEST(NumberReport, EqualsTheExchangeSortOnRandomHistories) {
  std::mt19937 random(20240611);
  int tableChosen = 0;
  int indexChosen = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int gameSize = std::uniform_int_distribution<int>(-1, 40)(random);
    const int drawingCount = std::uniform_int_distribution<int>(0, 25)(random);
    const int positions = trial % 4 == 3 ? std::uniform_int_distribution<int>(1, 9)(random) : 6;
    // Small ranges make repeats and ties common; a few values fall outside the game.
    std::uniform_int_distribution<int> value(-1, std::max(gameSize, 1) + 2);
    Drawings drawings(static_cast<std::size_t>(drawingCount));
    for (auto& drawing : drawings) {
      for (int p = 0; p < positions; ++p) {
        drawing.push_back(static_cast<std::int16_t>(value(random)));
      }
    }
    const auto table = console::testing::drawingTable(positions, drawings);
    const auto g = static_cast<std::int16_t>(gameSize);
    const auto expected = exchangeSortReport(table, gameSize);
    for (const CountingMethod method : kMethods) {
      ASSERT_EQ(numberReport(method, table, g), expected)
          << methodName(method) << ", trial " << trial << ", G " << gameSize << ", N "
          << drawingCount << ", P " << positions;
    }
    ASSERT_EQ(numberReport(table, g), expected) << "trial " << trial;
    (fasterMethod(g, table.drawingCount()) == CountingMethod::PairTable ? tableChosen
                                                                        : indexChosen)++;
  }
  EXPECT_GT(tableChosen, 50);
  EXPECT_GT(indexChosen, 50);
}

// A drawing is tested once while the table is filled, and once more for each line that
// visits it in the index.
TEST(PairingCounter, PollsOncePerDrawingTested) {
  const auto table = makeTable({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7}});
  for (const auto& [method, linePolls] :
       {std::pair{CountingMethod::PairTable, 0}, std::pair{CountingMethod::DrawingIndex, 2}}) {
    int polls = 0;
    const auto poll = [&] { ++polls; };
    PairingCounter counter(method, table, 49, poll);
    EXPECT_EQ(polls, 3) << methodName(method);
    polls = 0;
    (void)counter.line(1, poll);
    EXPECT_EQ(polls, linePolls) << methodName(method);
  }
}

TEST(PairingCounter, LineAbandonedByThePollLeavesNothingBehind) {
  const auto table = makeTable({{1, 2, 3, 4, 5, 6}, {1, 2, 8, 9, 10, 11}, {1, 3, 4, 5, 6, 7}});
  PairingCounter counter(CountingMethod::DrawingIndex, table, 11);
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
