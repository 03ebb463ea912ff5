#pragma once
// The group-skip figures: how many drawings (or blocks of five) passed, counted from drawing
// 1, before one held a given number of the check numbers. Pure: the caller hands in `poll`,
// called once for every drawing or block tested, so that a hot key can abandon a long search.

#include <cstdint>
#include <span>

#include "CheckNumbers.h"
#include "EntryMasks.h"
#include "console/DrawingTable.h"
#include "console/GroupedTable.h"

namespace groupskip {

// A drawing holds six numbers; the blocks are the first complete groups of five consecutive
// drawings (block k, position j is drawing 5(k-1)+j).
inline constexpr int kNumbersPerDrawing = 6;
inline constexpr int kDrawingsPerBlock = 5;
inline constexpr int kNumbersPerBlock = kDrawingsPerBlock * kNumbersPerDrawing;

struct NoPoll {
  void operator()() const {}
};

// Drawings before the first of drawings 1 to drawingCount in which at least `groupSize`
// entries are found; drawingCount when none is.
template <typename Poll = NoPoll>
[[nodiscard]] std::int16_t groupStreak(const console::DrawingTable& drawings,
                                       std::int16_t drawingCount, const CheckNumbers& checkNumbers,
                                       int groupSize, Poll poll = {}) {
  const EntryMasks masks(checkNumbers);
  for (int i = 1; i <= drawingCount; ++i) {
    poll();
    if (masks.entryHits(std::span<const std::int16_t, kNumbersPerDrawing>(
            drawings.drawing(i).data(), kNumbersPerDrawing)) >= groupSize) {
      return static_cast<std::int16_t>(i - 1);
    }
  }
  return drawingCount;
}

inline constexpr int kFiveBunchHits = 5;

// Blocks before the first of blocks 1 to blockCount in whose five drawings together at least
// five entries are found; blockCount when none is.
template <typename Poll = NoPoll>
[[nodiscard]] std::int16_t fiveBunchStreak(const console::GroupedTable& blocks,
                                           std::int16_t blockCount,
                                           const CheckNumbers& checkNumbers, Poll poll = {}) {
  const EntryMasks masks(checkNumbers);
  for (int k = 1; k <= blockCount; ++k) {
    poll();
    if (masks.entryHits(std::span<const std::int16_t, kNumbersPerBlock>(
            blocks.group(k).data(), kNumbersPerBlock)) >= kFiveBunchHits) {
      return static_cast<std::int16_t>(k - 1);
    }
  }
  return blockCount;
}

}  // namespace groupskip
