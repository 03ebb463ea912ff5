/*
 * Runs the skip-count searches, the single-drawing and group conditions, and the three- and
 * four-digit reports on small tables and compares the figures with ones worked out in advance. The
 * search tests pass lambdas and need no table; the report tests turn literal rows into drawings,
 * triples and pairs and hand them over with a combination. A figure counts what passed before the
 * match, so a match at drawing 6 gives 5, and a search without a match gives the number of
 * drawings it covered. The shared sample rows are constant, so the tests can run in any order.
 */
#include "DigitSpanAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/base/ProgramError.h"

namespace digitspan {
namespace {

using Digits = std::vector<std::int16_t>;

// Copies zero-based rows into the one-based table, then derives both groupings from it. Each row
// must hold at least `positions` values, because the inner index is unchecked; an empty list gives
// a table with no drawings and no groups.
DigitTables tablesOf(const std::vector<Digits>& rows, int positions) {
  DigitTables tables;
  tables.drawings = console::DrawingTable(static_cast<std::int16_t>(rows.size()), positions);
  for (int i = 1; i <= tables.drawings.drawingCount(); ++i) {
    for (int p = 1; p <= positions; ++p) {
      tables.drawings.at(i, p) =
          rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(p - 1)];
    }
  }
  // Grouping comes after the fill because it starts from the table's drawings. Seven rows give two
  // triples and three pairs, which leaves row 7 in neither.
  tables.triples = console::groupedFrom(tables.drawings, kTripleMembers);
  tables.pairs = console::groupedFrom(tables.drawings, kPairMembers);
  return tables;
}

// Builds a combination whose length is known only at run time, at most kMaxDigits values since
// at() does not check its position. The parentheses matter: braces would pick the initializer-list
// constructor and take the count for a digit.
DigitCombination combinationOf(const Digits& digits) {
  DigitCombination combination(static_cast<int>(digits.size()));
  for (int p = 1; p <= combination.digitCount(); ++p) {
    combination.at(p) = digits[static_cast<std::size_t>(p - 1)];
  }
  return combination;
}

TEST(SkipCountTest, CountsTheDrawingsBeforeTheFirstThatMeetsTheCondition) {
  struct Case {
    std::int16_t drawingCount;
    int firstMet;  // 0: never
    std::int16_t expected;
  };
  // With a first match at 11 the condition lies beyond the 10 drawings, so it is never reached and
  // the figure is 10. The count 32767 is the largest 16-bit value: the loop index must go one past
  // it to end, which needs a wider type than the count.
  for (const Case& c : {Case{10, 1, 0}, Case{10, 4, 3}, Case{10, 10, 9}, Case{10, 0, 10},
                        Case{10, 11, 10}, Case{0, 1, 0}, Case{32767, 0, 32767}}) {
    int tested = 0;
    const auto figure = skipCount(c.drawingCount, [&](int i) {
      ++tested;
      return i >= c.firstMet && c.firstMet != 0;
    });
    // A figure equal to the drawing count means that nothing matched, so every drawing was tested.
    // Otherwise the match itself is one more test: for a first match at 4 the figure is 3 after 4
    // tests.
    EXPECT_EQ(figure, c.expected) << c.drawingCount << " drawings, met at " << c.firstMet;
    // The search stops at its first match.
    EXPECT_EQ(tested, c.expected == c.drawingCount ? c.drawingCount : c.expected + 1);
  }
}

TEST(SkipCountTest, GroupSearchesCountTheDrawingsOfTheGroupsBefore) {
  struct Case {
    std::int16_t groupCount;
    int firstMet;  // 0: never
    std::int16_t triples;
    std::int16_t pairs;
  };
  // A first match in group 3 leaves two groups before it: 2 * 3 = 6 drawings for triples and 2 * 2
  // = 4 for pairs. With 10922 groups the triples reach 32766, the largest multiple of three that a
  // 16-bit figure holds.
  for (const Case& c : {Case{4, 1, 0, 0}, Case{4, 3, 6, 4}, Case{4, 0, 12, 8}, Case{0, 1, 0, 0},
                        Case{10922, 0, 32766, 21844}}) {
    const auto meets = [&](int g) { return c.firstMet != 0 && g >= c.firstMet; };
    EXPECT_EQ(tripleSkipCount(c.groupCount, meets), c.triples) << c.groupCount << "/" << c.firstMet;
    EXPECT_EQ(pairSkipCount(c.groupCount, meets), c.pairs) << c.groupCount << "/" << c.firstMet;
  }
  // Pairs get their own upper limit, since 16383 groups of three would make 49149 drawings, too
  // many for the 16-bit result that the cases above also check.
  EXPECT_EQ(pairSkipCount(16383, [](int) { return false; }), 32766);
}

TEST(ConditionTest, ShiftedMatchesUsePlainArithmeticWithoutWrapOrOverflow) {
  struct Case {
    Digits drawing;
    Digits combination;
    int shift;
    bool expected;
  };
  // The shift is added to the drawing, not to the combination: 0, 5, 7 with shift 1 becomes 1, 6,
  // 8. At the limit, 32767 + 1 must be compared as 32768; cut down to 16 bits it would turn into
  // -32768 and match wrongly.
  const std::vector<Case> cases{
      {{0, 5, 7}, {1, 6, 8}, 1, true},
      {{2, 3, 4}, {1, 2, 3}, -1, true},
      {{0, 5, 7}, {1, 6, 7}, 1, false},  // every position must be shifted
      {{9, 9, 9}, {0, 0, 0}, 1, false},  // no wrap from 9 to 0
      {{0, 0, 0}, {9, 9, 9}, -1, false},
      {{32766, 0, 0}, {32767, 1, 1}, 1, true},
      {{32767, 32767, 32767}, {-32768, -32768, -32768}, 1, false},  // no 16-bit overflow
      {{-32768, -32768, -32768}, {32767, 32767, 32767}, -1, false},
      {{1, 2, 3, 4}, {2, 3, 4, 5}, 1, true},
      {{1, 2, 3, 4}, {2, 3, 4, 4}, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesShifted(c.drawing, combinationOf(c.combination), c.shift), c.expected)
        << ::testing::PrintToString(c.drawing) << " shift " << c.shift << " against "
        << ::testing::PrintToString(c.combination);
  }
}

// Only the set of digits counts, so 1, 2, 2 holds all of 1, 1, 2 although it has a single 1. 1, 3,
// 1 fails because the 2 is absent.
TEST(ConditionTest, AllDigitsHeldIgnoresRepeatsOnEitherSide) {
  struct Case {
    Digits drawing;
    Digits combination;
    bool expected;
  };
  const std::vector<Case> cases{
      {{2, 1, 1}, {1, 1, 2}, true},  // not a test for a permutation
      {{2, 1, 2}, {1, 1, 2}, true},       {{1, 2, 2}, {1, 1, 2}, true},
      {{1, 3, 1}, {1, 1, 2}, false},      {{3, 2, 1}, {1, 2, 3}, true},
      {{1, 2, 3}, {1, 2, 12}, false},  // a typed value outside the digits never matches
      {{4, 3, 2, 1}, {1, 2, 3, 4}, true}, {{1, 2, 3, 3}, {1, 2, 3, 4}, false},
      {{7, 7, 7, 7}, {7, 7, 7, 7}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(holdsAll(c.drawing, combinationOf(c.combination)), c.expected)
        << ::testing::PrintToString(c.drawing) << " against "
        << ::testing::PrintToString(c.combination);
  }
}

TEST(ConditionTest, SynchronismMayBeMetByDifferentMembers) {
  struct Case {
    std::string name;
    std::vector<Digits> group;
    Digits combination;
    bool expected;
  };
  const std::vector<Case> cases{
      {"three members, one position each", {{9, 2, 9}, {9, 9, 3}, {1, 9, 9}}, {1, 2, 3}, true},
      {"one member", {{9, 9, 9}, {1, 2, 3}, {9, 9, 9}}, {1, 2, 3}, true},
      {"a digit out of its column", {{2, 1, 3}, {9, 9, 9}, {9, 9, 9}}, {1, 2, 3}, false},
      {"the fourth only in member 3",
       {{1, 9, 9, 9}, {9, 2, 3, 9}, {9, 9, 9, 4}},
       {1, 2, 3, 4},
       true},
      {"the fourth missing", {{1, 9, 9, 9}, {9, 2, 3, 9}, {9, 9, 9, 5}}, {1, 2, 3, 4}, false},
      {"pair, two members", {{1, 9, 3}, {9, 2, 9}}, {1, 2, 3}, true},
      {"pair, one position missing", {{1, 9, 9}, {9, 2, 9}}, {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    const auto tables = tablesOf(c.group, static_cast<int>(c.combination.size()));
    const auto combination = combinationOf(c.combination);
    // The row count picks the grouping. Three rows also form one pair, but it covers just the
    // first two, so a case that depends on member 3 has to look at the triples; two rows form no
    // triple at all.
    if (c.group.size() == 3) {
      EXPECT_EQ(inSynchronism(tables.triples, 1, combination), c.expected) << c.name;
    } else {
      EXPECT_EQ(inSynchronism(tables.pairs, 1, combination), c.expected) << c.name;
    }
  }
}

// Combination 1, 2, 3: each line is met first by a different drawing (in the comments).
const std::vector<Digits> kThreeDigitDrawings{
    {3, 1, 5},  // 1: digits 1 and 3
    {0, 1, 2},  // 2: number+1, digit 2
    {1, 5, 3},  // 3: columns 1 and 3
    {2, 3, 4},  // 4: number-1
    {3, 2, 1},  // 5: column 2, any order
    {1, 2, 3},  // 6: total, both pairs; groups 2 of three and 3 of two meet synchronism
    {9, 9, 9},  // 7: in no group
};

// Every figure of the report at once: each line is its own search, and no drawings give 0 on
// every line.
TEST(ThreeDigitRangesTest, EachLineIsItsOwnSearch) {
  // Each value is one less than the number of the drawing that first meets the line, so drawing 2,
  // which becomes 1, 2, 3 when 1 is added, gives 1. The group figures count whole groups: triple 2
  // is met after 3 drawings, pair 3 after 4.
  ThreeDigitRanges met;
  met.total = 5;
  met.numberPlusOne = 1;
  met.numberMinusOne = 3;
  met.anyOrder = 4;
  met.verticality = {2, 4, 2};
  met.frontBackPairs = {5, 5};
  met.allDigit = {0, 1, 0};
  met.doubleColumnFirst = {2, 4};
  met.doubleColumnSecond = {4, 2};
  met.tripleSynchronism = 3;
  met.doubleSynchronism = 4;
  struct Case {
    std::string name;
    std::vector<Digits> drawings;
    ThreeDigitRanges expected;
  };
  for (const Case& c : {Case{"each line met by another drawing", kThreeDigitDrawings, met},
                        Case{"no drawings", {}, ThreeDigitRanges{}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(threeDigitRanges(tablesOf(c.drawings, 3), {1, 2, 3}), c.expected);
  }
}

// No drawing contains an 8, so the drawing searches run through all 7 rows, while the group
// searches stop at 6 because row 7 belongs to no complete group. Number-1 is the exception, as 9 -
// 1 = 8 in row 7.
TEST(ThreeDigitRangesTest, SearchesThatFindNothingGiveWhatTheySearched) {
  const auto tables = tablesOf(kThreeDigitDrawings, 3);
  const auto r = threeDigitRanges(tables, {8, 8, 8});
  EXPECT_EQ(r.total, 7);
  EXPECT_EQ(r.numberPlusOne, 7);   // 7,7,7 would have met it, but no drawing is 7,7,7
  EXPECT_EQ(r.numberMinusOne, 6);  // 9,9,9 meets number-1
  EXPECT_EQ(r.anyOrder, 7);
  EXPECT_EQ(r.verticality, (std::array<std::int16_t, 3>{7, 7, 7}));
  EXPECT_EQ(r.allDigit, (std::array<std::int16_t, 3>{7, 7, 7}));
  EXPECT_EQ(r.doubleColumnSecond, (std::array<std::int16_t, 2>{7, 7}));
  EXPECT_EQ(r.tripleSynchronism, 6);  // the two complete groups
  EXPECT_EQ(r.doubleSynchronism, 6);  // the three complete pairs
}

// The groups give 0 too, because drawing 1 is a member of the first triple and the first pair. The
// number+1 and number-1 figures are left out: a drawing equal to the combination cannot also be
// one away from it.
TEST(ThreeDigitRangesTest, CombinationEqualToTheFirstDrawingShowsZeroEverywhere) {
  const auto tables = tablesOf(kThreeDigitDrawings, 3);
  const auto r = threeDigitRanges(tables, {3, 1, 5});
  EXPECT_EQ(r.total, 0);
  EXPECT_EQ(r.anyOrder, 0);
  EXPECT_EQ(r.verticality, (std::array<std::int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(r.frontBackPairs, (std::array<std::int16_t, 2>{0, 0}));
  EXPECT_EQ(r.allDigit, (std::array<std::int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(r.doubleColumnFirst, (std::array<std::int16_t, 2>{0, 0}));
  EXPECT_EQ(r.doubleColumnSecond, (std::array<std::int16_t, 2>{0, 0}));
  EXPECT_EQ(r.tripleSynchronism, 0);
  EXPECT_EQ(r.doubleSynchronism, 0);
}

// The first drawing has the digits 1 and 2 but in other places, so it ends the any-order search at
// once, while the total waits for the exact match in drawing 2.
TEST(ThreeDigitRangesTest, AnyOrderIsNotTheTotal) {
  const auto tables = tablesOf({{2, 1, 1}, {1, 1, 2}}, 3);
  const auto r = threeDigitRanges(tables, {1, 1, 2});
  EXPECT_EQ(r.anyOrder, 0);
  EXPECT_EQ(r.total, 1);
}

TEST(ThreeDigitRangesTest, SynchronismThroughThreeDifferentMembers) {
  // c1 at position 1 only in drawing 3, c2 at position 2 only in drawing 1, c3 at position 3
  // only in drawing 2.
  const auto tables = tablesOf({{9, 2, 9}, {9, 9, 3}, {1, 9, 9}, {9, 9, 9}}, 3);
  const auto r = threeDigitRanges(tables, {1, 2, 3});
  EXPECT_EQ(r.tripleSynchronism, 0);
  EXPECT_EQ(r.verticality, (std::array<std::int16_t, 3>{2, 0, 1}));
  // Pair 1 has the 2 and the 3 in place but no 1, and pair 2 has just the 1, so both pairs are
  // passed: 2 * 2 = 4.
  EXPECT_EQ(r.doubleSynchronism, 4);  // no pair holds all three
}

// The groups look only at complete groups: drawings after the last one take part only in the
// drawing searches.
TEST(ThreeDigitRangesTest, GroupsCoverOnlyTheCompleteGroups) {
  struct Case {
    int drawingCount;
    int matchAt;  // 0: nowhere
    std::int16_t total;
    std::int16_t triple;
    std::int16_t pair;
  };
  // With five drawings there is one triple and two pairs. A match at 4 lies outside the triple,
  // which gives 3, but inside pair 2, which gives 2; a match at 5 is seen by the total alone. Two
  // drawings form no triple, so that figure is 0 with or without a match.
  const std::vector<Case> cases{
      {0, 0, 0, 0, 0}, {2, 0, 2, 0, 2}, {2, 2, 1, 0, 0}, {5, 1, 0, 0, 0}, {5, 2, 1, 0, 0},
      {5, 3, 2, 0, 2}, {5, 4, 3, 3, 2}, {5, 5, 4, 3, 4}, {5, 0, 5, 3, 4},
  };
  for (const Case& c : cases) {
    // The filler 9, 9, 9 shares no digit with 1, 2, 3, so a group meets the condition only through
    // the one matching row.
    std::vector<Digits> rows(static_cast<std::size_t>(c.drawingCount), Digits{9, 9, 9});
    if (c.matchAt != 0) {
      rows[static_cast<std::size_t>(c.matchAt - 1)] = {1, 2, 3};
    }
    const auto r = threeDigitRanges(tablesOf(rows, 3), {1, 2, 3});
    const std::string name =
        "N = " + std::to_string(c.drawingCount) + ", match at " + std::to_string(c.matchAt);
    EXPECT_EQ(r.total, c.total) << name;
    EXPECT_EQ(r.tripleSynchronism, c.triple) << name;
    EXPECT_EQ(r.doubleSynchronism, c.pair) << name;
  }
}

// Since drawing i + 1 holds the number i, a figure equals the first number that meets the line.
// For 0, 5, 7 the second column first shows a 5 at 050, hence 50, and a 7 first stands last at
// 007, hence 7.
TEST(ThreeDigitRangesTest, EveryCombinationOnceInOrder) {
  // Drawing i + 1 is the number i written with three digits: 000, 001, ..., 999.
  std::vector<Digits> rows;
  rows.reserve(1000);
  for (int n = 0; n < 1000; ++n) {
    rows.push_back({static_cast<std::int16_t>(n / 100), static_cast<std::int16_t>(n / 10 % 10),
                    static_cast<std::int16_t>(n % 10)});
  }
  const auto tables = tablesOf(rows, 3);
  const auto r = threeDigitRanges(tables, {0, 5, 7});
  EXPECT_EQ(r.total, 57);
  EXPECT_EQ(r.numberPlusOne, 1000);  // a 0 can never be met by number+1
  EXPECT_EQ(r.numberMinusOne, 168);  // 1, 6, 8
  // Number-1 would need a 10 in the first position to give 9, so all 1000 drawings are passed.
  EXPECT_EQ(threeDigitRanges(tables, {9, 5, 7}).numberMinusOne, 1000);
  EXPECT_EQ(threeDigitRanges(tables, {1, 6, 8}).numberPlusOne, 57);
  EXPECT_EQ(r.anyOrder, 57);
  EXPECT_EQ(r.verticality, (std::array<std::int16_t, 3>{0, 50, 7}));
  EXPECT_EQ(r.allDigit, (std::array<std::int16_t, 3>{0, 5, 7}));
}

TEST(ThreeDigitRangesTest, LargestValuesDoNotOverflowNumberPlusOrMinusOne) {
  const auto tables = tablesOf({{32767, 32767, 32767}, {-32768, -32768, -32768}}, 3);
  EXPECT_EQ(threeDigitRanges(tables, {-32768, -32768, -32768}).numberPlusOne, 2);
  EXPECT_EQ(threeDigitRanges(tables, {32767, 32767, 32767}).numberMinusOne, 2);
  // The extreme values still match when the sum is right: -32768 + 1 = -32767 in drawing 2, so one
  // drawing is passed.
  EXPECT_EQ(threeDigitRanges(tables, {-32767, -32767, -32767}).numberPlusOne, 1);
}

// Combination 1, 2, 3, 4: each line is met first by a different drawing.
const std::vector<Digits> kFourDigitDrawings{
    {9, 9, 3, 4},  // 1: back pair, columns 3 and 4
    {4, 3, 2, 1},  // 2: any position, digits 1 and 2
    {0, 1, 2, 3},  // 3: number+1
    {1, 2, 3, 9},  // 4: front pair, front three, columns 1 and 2
    {2, 3, 4, 5},  // 5: number-1
    {5, 2, 3, 4},  // 6: back three; group 2 of three meets synchronism, 4 only in member 3
    {1, 2, 3, 4},  // 7: total; in no group
};

// The back three, positions 2 to 4, are first met by drawing 6, giving 5. Triple 2 is met by
// drawing 4 for positions 1 to 3 and by drawing 6 for position 4, after the 3 drawings of triple
// 1.
TEST(FourDigitRangesTest, EachLineIsItsOwnSearch) {
  FourDigitRanges met;
  met.total = 6;
  met.numberPlusOne = 2;
  met.numberMinusOne = 4;
  met.anyPosition = 1;
  met.verticality = {3, 3, 0, 0};
  met.frontBackPairs = {3, 0};
  met.frontBackTriples = {3, 5};
  met.allDigit = {1, 1, 0, 0};
  met.doubleColumnFirst = {3, 3};
  met.doubleColumnSecond = {0, 0};
  met.tripleSynchronism = 3;
  // Here 6 stands for three pairs searched in vain, whereas the total of 6 comes from a match in
  // drawing 7.
  met.doubleSynchronism = 6;  // pair 2 misses position 4; no pair meets it
  struct Case {
    std::string name;
    std::vector<Digits> drawings;
    FourDigitRanges expected;
  };
  for (const Case& c : {Case{"each line met by another drawing", kFourDigitDrawings, met},
                        Case{"no drawings", {}, FourDigitRanges{}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fourDigitRanges(tablesOf(c.drawings, 4), {1, 2, 3, 4}), c.expected);
  }
}

// With a single drawing, 0 means met and 1 means not found. Neither three is met because each
// includes a position that holds a 9.
TEST(FourDigitRangesTest, BackPairAloneAndNeitherThreeFromTheFirstDrawing) {
  const auto tables = tablesOf({{9, 9, 3, 4}}, 4);
  const auto r = fourDigitRanges(tables, {1, 2, 3, 4});
  EXPECT_EQ(r.frontBackPairs, (std::array<std::int16_t, 2>{1, 0}));
  EXPECT_EQ(r.frontBackTriples, (std::array<std::int16_t, 2>{1, 1}));
}

TEST(FourDigitRangesTest, LargestValuesDoNotOverflowNumberPlusOne) {
  // Positions 2 to 4 fit the shifted combination in both drawings, so the first position alone
  // decides and a wrap there would show up as a smaller figure.
  const auto tables = tablesOf({{32767, 0, 1, 2}, {-32768, 0, 1, 2}}, 4);
  EXPECT_EQ(fourDigitRanges(tables, {-32768, 1, 2, 3}).numberPlusOne, 2);
  EXPECT_EQ(fourDigitRanges(tables, {32767, -1, 0, 1}).numberMinusOne, 2);
  EXPECT_EQ(fourDigitRanges(tables, {-32767, 1, 2, 3}).numberPlusOne, 1);
}

}  // namespace
}  // namespace digitspan
