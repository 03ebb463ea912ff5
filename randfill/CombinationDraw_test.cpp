#include "CombinationDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace randfill {
namespace {

// Gives back the values it was handed, in turn.
class ListSource : public RandomSource {
 public:
  explicit ListSource(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  std::uint32_t next() override {
    if (index_ == values_.size()) throw std::logic_error("drew more often than scripted");
    return values_[index_++];
  }
  [[nodiscard]] std::size_t draws() const { return index_; }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t index_ = 0;
};

// The smallest r that draws `number` in a game of `gameSize`.
std::uint32_t valueFor(int number, int gameSize) {
  const std::uint64_t numerator = static_cast<std::uint64_t>(number - 1) * kRandomScale;
  return static_cast<std::uint32_t>((numerator + static_cast<std::uint64_t>(gameSize) - 1) /
                                    static_cast<std::uint64_t>(gameSize));
}

ListSource drawingNumbers(const std::vector<int>& numbers, int gameSize) {
  std::vector<std::uint32_t> values;
  values.reserve(numbers.size());
  for (const int number : numbers) values.push_back(valueFor(number, gameSize));
  return ListSource(values);
}

TEST(DrawNumber, MapsTheEndsAndEveryStepBoundaryOfTheRange) {
  for (const std::int16_t gameSize : std::vector<std::int16_t>{16, 39, 49, 54, 32767}) {
    ListSource ends({0, kRandomScale - 1});
    EXPECT_EQ(drawNumber(ends, gameSize), 1) << gameSize;
    EXPECT_EQ(drawNumber(ends, gameSize), gameSize) << gameSize;
    for (int number = 2; number <= std::min<int>(gameSize, 60); ++number) {
      // The first value of a number's step draws it; the value just below draws the one before.
      ListSource edge({valueFor(number, gameSize) - 1, valueFor(number, gameSize)});
      EXPECT_EQ(drawNumber(edge, gameSize), number - 1) << gameSize << " " << number;
      EXPECT_EQ(drawNumber(edge, gameSize), number) << gameSize << " " << number;
    }
  }
}

TEST(DrawCombination, RedrawsOnlyTheNumberThatIsEqualOrNextToAnAcceptedOne) {
  // 20 accepted; 20, 21 and 19 refused for the second; 30 accepted; then 31, 29, 20 refused
  // for the third before 25; and so on. The order drawn is kept.
  auto source =
      drawingNumbers({20, 20, 21, 19, 30, 31, 29, 20, 25, 26, 24, 1, 49, 48, 2, 3, 10}, 49);
  int polls = 0;
  const Combination numbers = drawCombination(source, 49, [&] { ++polls; });
  EXPECT_EQ(numbers, (Combination{20, 30, 25, 1, 49, 3}));
  EXPECT_EQ(source.draws(), 16u);
  EXPECT_EQ(polls, 16);  // after every draw, redraws included
}

TEST(DrawCombination, APollThatThrowsBreaksOffTheDrawing) {
  // With 12 numbers, 2, 5, 8 and 11 leave no free value for the fifth: only the poll ends it.
  auto source = drawingNumbers({2, 5, 8, 11, 1, 3, 4, 6, 7, 9, 10, 12}, 12);
  int polls = 0;
  EXPECT_THROW(drawCombination(source, 12,
                               [&] {
                                 if (++polls == 12) throw std::runtime_error("hot key");
                               }),
               std::runtime_error);
  EXPECT_EQ(source.draws(), 12u);
}

// Many combinations from a seeded source, for the smallest size that always ends and for
// usual lotto sizes.
class DrawManyCombinations : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(DrawManyCombinations, KeepTheRulesAndDrawEveryNumberFromOneToN) {
  const std::int16_t gameSize = GetParam();
  SeededSource source(static_cast<std::uint64_t>(gameSize) * 1000 + 17);
  constexpr int kCombinations = 20000;
  std::vector<int> seen(static_cast<std::size_t>(gameSize) + 1, 0);
  std::vector<int> firstDrawn(static_cast<std::size_t>(gameSize) + 1, 0);
  for (int i = 0; i < kCombinations; ++i) {
    const Combination numbers = drawCombination(source, gameSize, [] {});
    for (std::size_t a = 0; a < numbers.size(); ++a) {
      ASSERT_GE(numbers[a], 1);
      ASSERT_LE(numbers[a], gameSize);
      ++seen[static_cast<std::size_t>(numbers[a])];
      for (std::size_t b = a + 1; b < numbers.size(); ++b) {
        ASSERT_GE(std::abs(numbers[a] - numbers[b]), 2)
            << numbers[0] << "," << numbers[1] << "," << numbers[2] << "," << numbers[3] << ","
            << numbers[4] << "," << numbers[5];
      }
    }
    ++firstDrawn[static_cast<std::size_t>(numbers[0])];
  }
  // The first number is a plain uniform draw: every value near its share, the ends included.
  const double share = static_cast<double>(kCombinations) / gameSize;
  for (int number = 1; number <= gameSize; ++number) {
    EXPECT_GT(seen[static_cast<std::size_t>(number)], 0) << number;
    EXPECT_NEAR(firstDrawn[static_cast<std::size_t>(number)], share, share * 0.25) << number;
  }
}

INSTANTIATE_TEST_SUITE_P(GameSizes, DrawManyCombinations,
                         ::testing::Values<std::int16_t>(16, 17, 39, 49, 54));

}  // namespace
}  // namespace randfill
