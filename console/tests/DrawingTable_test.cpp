/*
 * Checks that a table refuses a negative count, starts at zero and keeps writes to one drawing out
 * of another.
 */
#include "console/data/DrawingTable.h"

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
  // Starts at 0 because drawing 0 exists besides the three counted ones.
  for (int i = 0; i <= 3; ++i) {
    for (const std::int16_t value : table.drawing(i)) EXPECT_EQ(value, 0);
  }
  table.at(3, 6) = 49;
  table.at(3, 1) = 7;
  table.at(1, 6) = -2;
  EXPECT_EQ(table.drawing(3).front(), 7);
  EXPECT_EQ(table.drawing(3).back(), 49);
  EXPECT_EQ(table.drawing(1).back(), -2);
  // Drawing 2 lies between the written ones, so a write straying over an end would show here.
  EXPECT_EQ(table.at(2, 1), 0);
  EXPECT_EQ(table.at(2, 6), 0);

  const DrawingTable empty(0, 4);
  EXPECT_EQ(empty.drawingCount(), 0);
}

}  // namespace
}  // namespace console
