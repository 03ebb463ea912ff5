#include "DigitFreqAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace digitfreq {

// Readable failure messages for the report lines.
// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const DigitLine& line, std::ostream* os) {
  *os << "{digit " << line.digit << ", hits " << line.hits << ", partner "
      << line.mostDrawnWith.partner << ", count " << line.mostDrawnWith.count << "}";
}

namespace {

using Drawings = std::vector<std::vector<std::int16_t>>;

console::DrawingTable makeTable(int positions, const Drawings& drawings) {
  console::DrawingTable table(static_cast<std::int16_t>(drawings.size()), positions);
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    for (int p = 1; p <= positions; ++p) {
      table.at(static_cast<int>(d) + 1, p) = drawings[d][static_cast<std::size_t>(p) - 1];
    }
  }
  return table;
}

// The report computed the long way: for every digit a partner list of room 12, filled with
// the other digits in ascending order and exchange-sorted after every entry, entry 1 reported.
DigitReport exchangeSortReport(const console::DrawingTable& table) {
  const auto holds = [&](int d, int value) {
    for (int p = 1; p <= table.positions(); ++p) {
      if (table.at(d, p) == value) return true;
    }
    return false;
  };
  DigitReport report{};
  for (int v = 0; v < kDigits; ++v) {
    int hits = 0;
    for (int d = 1; d <= table.drawingCount(); ++d) {
      hits += holds(d, v) ? 1 : 0;
    }
    std::array<PartnerEntry, 13> list{};  // positions 1 to 12
    int k = 0;
    for (int m = 0; m < kDigits; ++m) {
      if (m == v) continue;
      ++k;
      int together = 0;
      for (int d = 1; d <= table.drawingCount(); ++d) {
        together += holds(d, v) && holds(d, m) ? 1 : 0;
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
    report[static_cast<std::size_t>(v)] = {static_cast<std::int16_t>(v),
                                           static_cast<std::int16_t>(hits), list[1]};
  }
  return report;
}

struct LineCase {
  std::string name;
  int positions;
  Drawings drawings;
  DigitLine expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DigitLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(DigitLineCases, GivesHitsAndPartner) {
  const LineCase& c = GetParam();
  const DigitLine line =
      digitReport(makeTable(c.positions, c.drawings))[static_cast<std::size_t>(c.expected.digit)];
  EXPECT_EQ(line.hits, c.expected.hits);
  EXPECT_EQ(line.mostDrawnWith.partner, c.expected.mostDrawnWith.partner);
  EXPECT_EQ(line.mostDrawnWith.count, c.expected.mostDrawnWith.count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitLineCases,
    ::testing::Values(
        LineCase{"RepeatedDigitCountsOnce", 3, {{1, 1, 2}}, {1, 1, {2, 1}}},
        LineCase{"RepeatedDigitAsPartnerCountsOnce", 3, {{1, 1, 2}}, {2, 1, {1, 1}}},
        LineCase{"TieGoesToLowerDigit", 3, {{5, 8, 3}, {8, 5, 3}, {5, 9, 0}}, {5, 3, {3, 2}}},
        LineCase{"HigherCountBeatsLowerDigit", 4, {{7, 1, 9, 2}, {7, 9, 3, 4}}, {7, 2, {9, 2}}},
        LineCase{"NoPartnerForZeroIsOne", 3, {{0, 0, 0}}, {0, 1, {1, 0}}},
        LineCase{"NoPartnerIsZero", 4, {{6, 6, 6, 6}}, {6, 1, {0, 0}}},
        LineCase{"ValuesOutsideTheDigitsNeverMatch", 4, {{10, -1, 4, 4}}, {4, 1, {0, 0}}},
        LineCase{"AllFourPositionsCount", 4, {{1, 2, 3, 8}}, {8, 1, {1, 1}}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(DigitReport, NoDrawingsGiveZeroCounts) {
  const DigitReport report = digitReport(makeTable(3, {}));
  for (int v = 0; v < kDigits; ++v) {
    const DigitLine expected{
        static_cast<std::int16_t>(v), 0, {v == 0 ? std::int16_t{1} : std::int16_t{0}, 0}};
    EXPECT_EQ(report[static_cast<std::size_t>(v)], expected) << v;
  }
}

TEST(DigitReport, EqualsTheExchangeSortOnRandomHistories) {
  std::mt19937 random(5101);
  for (int trial = 0; trial < 300; ++trial) {
    const int positions = trial % 2 == 0 ? 3 : 4;
    const int drawingCount = std::uniform_int_distribution<int>(0, 30)(random);
    // A narrow range of digits makes repeats and ties common; a few values fall outside.
    const int top = std::uniform_int_distribution<int>(1, 10)(random);
    std::uniform_int_distribution<int> value(-1, top);
    Drawings drawings(static_cast<std::size_t>(drawingCount));
    for (auto& drawing : drawings) {
      for (int p = 0; p < positions; ++p) {
        drawing.push_back(static_cast<std::int16_t>(value(random)));
      }
    }
    const auto table = makeTable(positions, drawings);
    ASSERT_EQ(digitReport(table), exchangeSortReport(table)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace digitfreq
