#pragma once
// The group-skip figures: how many drawings (or blocks of five) passed, counted from drawing
// 1, before one held a given number of the check numbers. Pure: the caller hands in `poll`,
// called once for every drawing or block tested, so that a hot key can abandon a long search.

#include <cstdint>
#include <span>

#include "CheckNumbers.h"
#include "EntryMasks.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace groupskip {

// A drawing holds six numbers; the blocks are the first complete groups of five consecutive
// drawings (block k, position j is drawing 5(k-1)+j).
inline constexpr int kNumbersPerDrawing = 6;
inline constexpr int kDrawingsPerBlock = 5;
inline constexpr int kNumbersPerBlock = kDrawingsPerBlock * kNumbersPerDrawing;

struct NoPoll {
  void operator()() const {}
};

// Items before the first of items 1 to count whose `Count` numbers (`numbersOf(i)`) hold at
// least `hits` entries; count when none does. A fixed count lets the search unroll.
template <std::size_t Count, typename NumbersOf, typename Poll>
[[nodiscard]] std::int16_t entryStreak(std::int16_t count, NumbersOf numbersOf,
                                       const CheckNumbers& checkNumbers, int hits, Poll poll) {
  const EntryMasks masks(checkNumbers);
  for (int i = 1; i <= count; ++i) {
    poll();
    if (masks.entryHits(std::span<const std::int16_t, Count>(numbersOf(i).data(), Count)) >= hits) {
      return static_cast<std::int16_t>(i - 1);
    }
  }
  return count;
}

// Drawings before the first of drawings 1 to drawingCount in which at least `groupSize`
// entries are found; drawingCount when none is.
template <typename Poll = NoPoll>
[[nodiscard]] std::int16_t groupStreak(const console::DrawingTable& drawings,
                                       std::int16_t drawingCount, const CheckNumbers& checkNumbers,
                                       int groupSize, Poll poll = {}) {
  return entryStreak<kNumbersPerDrawing>(
      drawingCount, [&](int i) { return drawings.drawing(i); }, checkNumbers, groupSize, poll);
}

inline constexpr int kFiveBunchHits = 5;

// Blocks before the first of blocks 1 to blockCount in whose five drawings together at least
// five entries are found; blockCount when none is.
template <typename Poll = NoPoll>
[[nodiscard]] std::int16_t fiveBunchStreak(const console::GroupedTable& blocks,
                                           std::int16_t blockCount,
                                           const CheckNumbers& checkNumbers, Poll poll = {}) {
  return entryStreak<kNumbersPerBlock>(
      blockCount, [&](int k) { return blocks.group(k); }, checkNumbers, kFiveBunchHits, poll);
}

}  // namespace groupskip
