/*
 * Checks digitReport against lines worked out by hand, against an empty table, and against a
 * second way of counting on random tables. The second count comes from the shared test support and
 * is reshaped into a DigitReport, so that whole reports compare with the defaulted operator==. The
 * PrintTo overloads give gtest readable text for a line or a case.
 */
#include "DigitFreqAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "tests/support/ProgramTesting.h"

namespace digitfreq {

// Readable failure messages for the report lines.
// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const DigitLine& line, std::ostream* os) {
  *os << "{digit " << line.digit << ", hits " << line.hits << ", partner "
      << line.mostDrawnWith.partner << ", count " << line.mostDrawnWith.count << "}";
}

namespace {

using console::testing::Drawings;
using console::testing::drawingTable;

// The report computed the long way, over the digits 0 to 9.
DigitReport exchangeSortReport(const console::DrawingTable& table) {
  DigitReport report{};
  // Each line goes to the slot of its own value, so the order in which they come does not matter.
  for (const auto& line : console::testing::exchangeSortReport(table, 0, kDigits - 1)) {
    report[static_cast<std::size_t>(line.value)] = {
        static_cast<std::int16_t>(line.value),
        static_cast<std::int16_t>(line.hits),
        {static_cast<std::int16_t>(line.partner), static_cast<std::int16_t>(line.count)}};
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
  // The expected digit also picks the report line to check; the other nine lines are not looked
  // at.
  const DigitLine line = digitReport(
      drawingTable(c.positions, c.drawings))[static_cast<std::size_t>(c.expected.digit)];
  EXPECT_EQ(line.hits, c.expected.hits);
  EXPECT_EQ(line.mostDrawnWith.partner, c.expected.mostDrawnWith.partner);
  EXPECT_EQ(line.mostDrawnWith.count, c.expected.mostDrawnWith.count);
}

// In the tie case 5 is in all three drawings and meets 3 and 8 twice each, 9 and 0 once: 3 hits,
// and partner 3 with count 2. In the next case 7 meets 9 twice but 1, 2, 3 and 4 once each, so 9
// wins although it is the highest.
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
  const DigitReport report = digitReport(drawingTable(3, {}));
  for (int v = 0; v < kDigits; ++v) {
    // A digit is not its own partner, so 0 falls back to 1 where the others fall back to 0.
    const DigitLine expected{
        static_cast<std::int16_t>(v), 0, {v == 0 ? std::int16_t{1} : std::int16_t{0}, 0}};
    EXPECT_EQ(report[static_cast<std::size_t>(v)], expected) << v;
  }
}

TEST(DigitReport, EqualsTheExchangeSortOnRandomHistories) {
  // The fixed seed repeats the same run, so a trial number in a failure message can be found
  // again.
  std::mt19937 random(5101);
  for (int trial = 0; trial < 300; ++trial) {
    const int positions = trial % 2 == 0 ? 3 : 4;
    const int drawingCount = std::uniform_int_distribution<int>(0, 30)(random);
    // A narrow range of digits makes repeats and ties common; a few values fall outside.
    const int top = std::uniform_int_distribution<int>(1, 10)(random);
    // With top 10 both -1 and 10 fall outside the digits; with top 1 only -1, 0 and 1 come up.
    std::uniform_int_distribution<int> value(-1, top);
    Drawings drawings(static_cast<std::size_t>(drawingCount));
    for (auto& drawing : drawings) {
      for (int p = 0; p < positions; ++p) {
        drawing.push_back(static_cast<std::int16_t>(value(random)));
      }
    }
    const auto table = drawingTable(positions, drawings);
    // ASSERT ends the test at the first trial that differs, which keeps one fault from filling the
    // log.
    ASSERT_EQ(digitReport(table), exchangeSortReport(table)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace digitfreq
