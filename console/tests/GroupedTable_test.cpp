/*
 * Checks how drawings are packed into groups of equal size: first the rounding of the group count,
 * then the refusal of negative counts, and last the copy from a drawing table. Groups, members and
 * positions are numbered from 1, and drawings that don't fill a last group are left out.
 */
#include "console/data/GroupedTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace console {
namespace {

TEST(GroupedTable, GroupCountsRoundDownAndANegativeCountStaysNegative) {
  struct Case {
    std::int16_t drawings;
    int members;
    std::int16_t groups;
  };
  // With 12 drawings in fives the result is 2 and two drawings remain unused; 4 in fives gives no
  // group at all.
  for (const Case& c :
       {Case{0, 5, 0}, Case{4, 5, 0}, Case{5, 5, 1}, Case{12, 5, 2}, Case{32767, 5, 6553},
        Case{0, 3, 0}, Case{1, 3, 0}, Case{5, 3, 1}, Case{6, 3, 2}, Case{32767, 3, 10922},
        Case{1, 2, 0}, Case{2, 2, 1}, Case{5, 2, 2}, Case{32767, 2, 16383}}) {
    EXPECT_EQ(groupCountFor(c.drawings, c.members), c.groups) << c.drawings << "/" << c.members;
  }
  for (const int members : {2, 3, 5}) {
    // Plain integer division would turn -1 / 5 into 0, and the bad count would then pass as an
    // empty table.
    EXPECT_LT(groupCountFor(-1, members), 0) << members;
    EXPECT_LT(groupCountFor(std::numeric_limits<std::int16_t>::min(), members), 0) << members;
  }
}

TEST(GroupedTable, ANegativeCountIsSubscriptOutOfRange) {
  // The lowest count too: its covered drawings must not wrap round to a positive count.
  for (const int members : {2, 3, 5}) {
    const std::int16_t lowest = groupCountFor(std::numeric_limits<std::int16_t>::min(), members);
    for (const std::int16_t groups : {std::int16_t{-1}, lowest}) {
      try {
        const GroupedTable table(groups, members, 6);
        FAIL() << "a table of " << groups << " groups of " << members << " was made";
      } catch (const ProgramError& error) {
        EXPECT_EQ(error.code, ErrorCode::SubscriptOutOfRange);
      }
    }
  }
}

TEST(GroupedTable, MemberJOfGroupGIsTheDrawingItWasGroupedFrom) {
  DrawingTable drawings(8, 4);  // two groups of three, two drawings left over
  for (int i = 1; i <= 8; ++i) {
    // The value encodes its origin: drawing 4, position 1 holds 41.
    for (int p = 1; p <= 4; ++p) drawings.at(i, p) = static_cast<std::int16_t>(10 * i + p);
  }
  const GroupedTable triples = groupedFrom(drawings, 3);
  ASSERT_EQ(triples.groupCount(), 2);
  EXPECT_EQ(triples.members(), 3);
  EXPECT_EQ(triples.positions(), 4);
  for (int g = 1; g <= 2; ++g) {
    for (int j = 1; j <= 3; ++j) {
      for (int p = 1; p <= 4; ++p) {
        // For group 2, member 1 the source is drawing 3 * 1 + 1 = 4.
        EXPECT_EQ(triples.at(g, j, p), drawings.at(3 * (g - 1) + j, p)) << g << "/" << j;
      }
      EXPECT_EQ(triples.member(g, j)[0], drawings.at(3 * (g - 1) + j, 1));
    }
  }
  // A group's members stand one after the other.
  const auto second = triples.group(2);
  // Three members of four positions make 12 values, from 41 (drawing 4, position 1) to 64 (drawing
  // 6, position 4).
  ASSERT_EQ(second.size(), 12U);
  EXPECT_EQ(second.front(), 41);
  EXPECT_EQ(second.back(), 64);

  const GroupedTable none = groupedFrom(DrawingTable(0, 6), 5);
  EXPECT_EQ(none.groupCount(), 0);
}

}  // namespace
}  // namespace console
