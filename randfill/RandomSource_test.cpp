/*
 * Checks that the seeded generator repeats, spreads over its 24-bit range and works from seed 0,
 * and that the time-of-day arithmetic gives the expected hundredths. The sequences come from
 * firstValues, which builds a new source on every call, so no test depends on numbers drawn by
 * another.
 */
#include "RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace randfill {
namespace {

std::vector<std::uint32_t> firstValues(std::uint64_t seed, std::size_t count) {
  SeededSource source(seed);
  std::vector<std::uint32_t> values(count);
  std::generate(values.begin(), values.end(), [&] { return source.next(); });
  return values;
}

TEST(SeededSource, SameSeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
  EXPECT_EQ(firstValues(4242, 100), firstValues(4242, 100));
  EXPECT_NE(firstValues(4242, 100), firstValues(4243, 100));
}

TEST(SeededSource, ValuesCoverTheWhole24BitRangeAndNothingAbove) {
  const auto values = firstValues(7, 200000);
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  EXPECT_LT(*high, kRandomScale);
  // The outer thousandths are 16,777 values wide: 200,000 draws put about 200 in each, and the
  // fixed seed makes the outcome the same on every run.
  EXPECT_GT(*high, kRandomScale - kRandomScale / 1000);
  EXPECT_LT(*low, kRandomScale / 1000);
  // All 24 bits vary: a source with coarser steps leaves its low bits fixed.
  std::uint32_t lowBitsSeen = 0;
  for (const std::uint32_t value : values) {
    lowBitsSeen |= value & 0xFFu;
  }
  EXPECT_EQ(lowBitsSeen, 0xFFu);
}

TEST(SeededSource, SeedZeroStillGivesVaryingValues) {
  // Midnight gives seed 0: the source must not be stuck there.
  const auto values = firstValues(0, 10);
  EXPECT_GT(std::count_if(values.begin(), values.end(), [](auto v) { return v != 0; }), 8);
}

TEST(ClockSeed, CountsHundredthsFromMidnight) {
  EXPECT_EQ(hundredthsSinceMidnight(0, 0, 0, 0), 0u);
  // Integer division drops the last digit: 100 + 239 / 10 = 123.
  EXPECT_EQ(hundredthsSinceMidnight(0, 0, 1, 239), 123u);
  EXPECT_EQ(hundredthsSinceMidnight(13, 5, 7, 990), 4710799u);
  EXPECT_EQ(hundredthsSinceMidnight(23, 59, 59, 999), 8639999u);
}

}  // namespace
}  // namespace randfill
