#include "console/DrawingTable.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(DrawingTable, NegativeCountIsSubscriptOutOfRange) {
  try {
    const DrawingTable table(-1, 6);
    FAIL() << "a table of -1 drawings was made";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code, ErrorCode::SubscriptOutOfRange);
  }
}

TEST(DrawingTable, DrawingsStartZeroedAndKeepTheirPositionsApart) {
  DrawingTable table(3, 6);
  EXPECT_EQ(table.drawingCount(), 3);
  EXPECT_EQ(table.positions(), 6);
  for (int i = 0; i <= 3; ++i) {
    for (const std::int16_t value : table.drawing(i)) EXPECT_EQ(value, 0);
  }
  table.at(3, 6) = 49;
  table.at(3, 1) = 7;
  table.at(1, 6) = -2;
  EXPECT_EQ(table.drawing(3).front(), 7);
  EXPECT_EQ(table.drawing(3).back(), 49);
  EXPECT_EQ(table.drawing(1).back(), -2);
  EXPECT_EQ(table.at(2, 1), 0);
  EXPECT_EQ(table.at(2, 6), 0);

  const DrawingTable empty(0, 4);
  EXPECT_EQ(empty.drawingCount(), 0);
}

// The values of a large table are mapped whole, those of a smaller one come from the heap: on
// either side of that size, and at the largest, a table starts zeroed and keeps every value.
TEST(DrawingTable, TablesOnEitherSideOfTheMappedSizeStartZeroedAndHoldTheirValues) {
  constexpr int kPositions = 6;
  constexpr auto kRowBytes = sizeof(std::int16_t) * kPositions;
  // Row 0 is part of the table too.
  const auto largestOnTheHeap = static_cast<std::int16_t>(kPrefaultedMinimum / kRowBytes - 1);
  for (const std::int16_t count :
       {largestOnTheHeap, static_cast<std::int16_t>(largestOnTheHeap + 1), std::int16_t{32767}}) {
    SCOPED_TRACE(count);
    DrawingTable table(count, kPositions);
    int nonZero = 0;
    for (int i = 1; i <= count; ++i) {
      for (std::int16_t& value : table.drawing(i)) {
        nonZero += value != 0 ? 1 : 0;
        value = static_cast<std::int16_t>(i);
      }
    }
    EXPECT_EQ(nonZero, 0);
    EXPECT_EQ(table.at(1, 1), 1);
    EXPECT_EQ(table.at(count, kPositions), count);
  }
}

}  // namespace
}  // namespace console
