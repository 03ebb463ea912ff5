/*
 * Checks the streak searches in three ways: against figures worked out by hand, against a slow
 * search that tries every group of entries, and by counting the poll calls. Each test turns a list
 * of drawings into Tables; the first three then compare all five results at once as Figures. A
 * streak is the number of items before the first hit, so a hit in item 1 gives 0 and no hit gives
 * the item count.
 */
#include "GroupSkipAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace groupskip {
namespace {

using Drawing = std::array<std::int16_t, kNumbersPerDrawing>;

// The drawings as the program loads them: the drawing table and, read again, the blocks.
struct Tables {
  // The list may be empty. Table indexes start at 1 and list indexes at 0, hence the subtractions
  // in the copy.
  explicit Tables(const std::vector<Drawing>& list)
      : drawingCount(static_cast<std::int16_t>(list.size())),
        drawings(drawingCount, kNumbersPerDrawing) {
    for (int i = 1; i <= drawingCount; ++i) {
      for (int n = 1; n <= kNumbersPerDrawing; ++n) {
        drawings.at(i, n) = list[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(n - 1)];
      }
    }
    // Grouping comes after the copy because the blocks take their numbers from the filled drawing
    // table.
    blocks = console::groupedFrom(drawings, kDrawingsPerBlock);
    blockCount = blocks.groupCount();
  }
  // Must stay declared before drawings: members are initialised in declaration order, and the
  // table's size is read from this count.
  std::int16_t drawingCount;
  std::int16_t blockCount = 0;
  console::DrawingTable drawings;
  console::GroupedTable blocks;
};

// The expected values in the cases follow this field order: at least 1, 2, 3 and 4 entries in one
// drawing, then at least 5 in one block.
struct Figures {
  int allNumbers, groupsOf2, groupsOf3, groupsOf4, fiveBunch;
  friend bool operator==(const Figures&, const Figures&) = default;
  // Lets a failed comparison show the five figures as readable numbers.
  friend std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "{" << f.allNumbers << ", " << f.groupsOf2 << ", " << f.groupsOf3 << ", "
               << f.groupsOf4 << ", " << f.fiveBunch << "}";
  }
};

Figures figuresOf(const Tables& t, const CheckNumbers& checks) {
  return {groupStreak(t.drawings, t.drawingCount, checks, 1),
          groupStreak(t.drawings, t.drawingCount, checks, 2),
          groupStreak(t.drawings, t.drawingCount, checks, 3),
          groupStreak(t.drawings, t.drawingCount, checks, 4),
          fiveBunchStreak(t.blocks, t.blockCount, checks)};
}

// Filler drawings that hold none of the check numbers of the cases below.
constexpr Drawing kMiss{90, 91, 92, 93, 94, 95};

std::vector<Drawing> misses(int count) {
  std::vector<Drawing> list(static_cast<std::size_t>(count), kMiss);
  return list;
}

std::vector<Drawing> join(std::vector<Drawing> front, const std::vector<Drawing>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

struct Case {
  std::string name;
  std::vector<Drawing> drawings;
  CheckNumbers checks;
  Figures expected;
};

const CheckNumbers kChecks{1, 2, 3, 4, 5, 6};

// Hits count entries, not numbers. In TwoEqualEntriesAndAnother, drawing 3 holds 8 and 9; 8 fills
// two entries and 9 one, so three entries are hit and the streak is 2 up to groups of 3. Groups of
// 4 never occur and give the count 3, and three drawings make no block, so the last figure is 0.
// In LastTwoOfTwelveInNoBlock the hits stand in drawings 11 and 12, past the two complete blocks,
// so the block figure is the block count 2.
std::vector<Case> cases() {
  return {
      {"NoDrawings", {}, kChecks, {0, 0, 0, 0, 0}},
      {"OneThenThreeThenFour",
       join({{1, 20, 21, 22, 23, 24}, {1, 2, 3, 20, 21, 22}, {1, 2, 3, 4, 20, 21}}, misses(4)),
       kChecks,
       {0, 1, 1, 2, 1}},
      {"SixEqualEntriesCountSixTimes",
       join(join(misses(6), {{30, 7, 31, 32, 33, 34}}), misses(3)),
       CheckNumbers{7, 7, 7, 7, 7, 7},
       {6, 6, 6, 6, 1}},
      {"TwoEqualEntriesAndAnother",
       join(misses(2), {{8, 9, 40, 41, 42, 43}}),
       CheckNumbers{8, 8, 9, 50, 51, 52},
       {2, 2, 2, 3, 0}},
      {"NumberTwiceInDrawingIsOneHit",
       {{7, 7, 1, 2, 3, 4}, kMiss},
       CheckNumbers{7, 40, 41, 42, 43, 44},
       {0, 2, 2, 2, 0}},
      {"FiveNumbersSpreadOverBlockTwo",
       join(join({{1, 40, 41, 42, 43, 44},
                  {2, 40, 41, 42, 43, 44},
                  {3, 40, 41, 42, 43, 44},
                  {4, 40, 41, 42, 43, 44}},
                 misses(1)),
            {{1, 40, 41, 42, 43, 44},
             {2, 40, 41, 42, 43, 44},
             {3, 40, 41, 42, 43, 44},
             {4, 40, 41, 42, 43, 44},
             {5, 40, 41, 42, 43, 44}}),
       kChecks,
       {0, 10, 10, 10, 1}},
      {"LastTwoOfTwelveInNoBlock",
       join(misses(10), {{1, 2, 3, 90, 91, 92}, {4, 5, 6, 90, 1, 2}}),
       kChecks,
       {10, 10, 10, 11, 2}},
      {"FiveInOneDrawingOfBlockThree",
       join(misses(12), {{1, 2, 3, 4, 5, 90}, kMiss, kMiss}),
       kChecks,
       {12, 12, 12, 12, 2}},
      {"OutsideTheGameRange",
       {{0, 1, 2, 3, 4, 5}, {-5, 0, 32767, -32768, 9, 9}, kMiss},
       CheckNumbers{-5, 0, 32767, -32768, 100, -100},
       {0, 1, 1, 1, 0}},
  };
}

TEST(GroupSkipAnalysis, FiguresOfEachCase) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Tables tables(c.drawings);
    EXPECT_EQ(figuresOf(tables, c.checks), c.expected);
  }
}

TEST(GroupSkipAnalysis, NothingFoundGivesTheDrawingAndBlockCounts) {
  // 0 to 12 crosses two block borders: 4 drawings give 0 blocks, 5 give 1 and 12 give 2.
  for (int n = 0; n <= 12; ++n) {
    SCOPED_TRACE(n);
    const Tables tables(misses(n));
    EXPECT_EQ(figuresOf(tables, kChecks), (Figures{n, n, n, n, n / 5}));
  }
}

// Some group of `size` different entries all found in `numbers`, tried group by group.
bool someGroupFound(std::span<const std::int16_t> numbers, const CheckNumbers& checks, int size) {
  // Each value is a set of entries, bit e for index e; only sets of exactly `size` entries are
  // tried. Equal check numbers in two entries still count as two, as they do in the streak search.
  for (unsigned group = 0; group < (1U << kEntryCount); ++group) {
    if (std::popcount(group) != size) {
      continue;
    }
    bool all = true;
    for (int e = 0; e < kEntryCount && all; ++e) {
      if ((group & (1U << e)) != 0) {
        all = std::find(numbers.begin(), numbers.end(), checks[static_cast<std::size_t>(e)]) !=
              numbers.end();
      }
    }
    if (all) {
      return true;
    }
  }
  return false;
}

TEST(GroupSkipAnalysis, AgreesWithGroupByGroupSearchOnRandomDrawings) {
  // A fixed seed repeats the same rounds on each run with the same standard library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> number(1, 12);  // small range: many hits and repeats
  for (int round = 0; round < 200; ++round) {
    std::vector<Drawing> list(static_cast<std::size_t>(random() % 40));
    for (Drawing& d : list) {
      for (std::int16_t& n : d) {
        n = static_cast<std::int16_t>(number(random));
      }
    }
    CheckNumbers checks{};
    for (std::int16_t& c : checks) {
      // Checks run from 4 to 15 while drawings stop at 12, so some entries can never be found.
      c = static_cast<std::int16_t>(number(random) + 3);
    }
    const Tables t(list);
    // Each figure starts at its item count, the result when no group is found, and is replaced at
    // the first hit.
    Figures expected{t.drawingCount, t.drawingCount, t.drawingCount, t.drawingCount, t.blockCount};
    int* drawingFigures[] = {&expected.allNumbers, &expected.groupsOf2, &expected.groupsOf3,
                             &expected.groupsOf4};
    for (int s = 1; s <= 4; ++s) {
      for (int i = 1; i <= t.drawingCount; ++i) {
        if (someGroupFound(t.drawings.drawing(i), checks, s)) {
          *drawingFigures[s - 1] = i - 1;
          break;
        }
      }
    }
    for (int k = 1; k <= t.blockCount; ++k) {
      if (someGroupFound(t.blocks.group(k), checks, 5)) {
        expected.fiveBunch = k - 1;
        break;
      }
    }
    ASSERT_EQ(figuresOf(t, checks), expected) << "round " << round;
  }
}

TEST(GroupSkipAnalysis, PollsOnceForEveryDrawingOrBlockTested) {
  // Twelve drawings make two blocks, and the only hit is in drawing 8, the third of block 2.
  const Tables tables(join(misses(7), {{1, 2, 3, 4, 5, 90}, kMiss, kMiss, kMiss, kMiss}));
  int polls = 0;
  const auto poll = [&polls] { ++polls; };
  EXPECT_EQ(groupStreak(tables.drawings, tables.drawingCount, kChecks, 4, poll), 7);
  // The drawing that ends the search is polled too: seven misses and the hit make 8.
  EXPECT_EQ(polls, 8);
  polls = 0;
  // Six zero entries match no drawing here, so all 12 are tested.
  EXPECT_EQ(groupStreak(tables.drawings, tables.drawingCount, CheckNumbers{}, 1, poll), 12);
  EXPECT_EQ(polls, 12);
  polls = 0;
  EXPECT_EQ(fiveBunchStreak(tables.blocks, tables.blockCount, kChecks, poll), 1);
  EXPECT_EQ(polls, 2);
}

}  // namespace
}  // namespace groupskip
