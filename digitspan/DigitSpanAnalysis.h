#pragma once
// The condition ranges: for one combination, how many drawings passed, counted from drawing
// 1, before a drawing (or a group of drawings) first met each eliminating condition. Every
// figure is a search of its own from the start; a search that finds nothing gives the count
// it searched. Pure: no screen, no file.

#include <array>
#include <cstdint>
#include <span>

#include "DigitCombination.h"
#include "DigitTables.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace digitspan {

using Drawing = std::span<const std::int16_t>;

// Drawings before the first of drawings 1 to drawingCount that `meets`; drawingCount when
// none does.
template <typename Condition>
[[nodiscard]] std::int16_t skipCount(std::int16_t drawingCount, Condition meets) {
  for (int i = 1; i <= drawingCount; ++i) {
    if (meets(i)) {
      return static_cast<std::int16_t>(i - 1);
    }
  }
  return drawingCount;
}

// Drawings of the complete groups before the first of groups 1 to groupCount that `meets`;
// all of their drawings when none does.
template <typename Condition>
[[nodiscard]] std::int16_t groupSkipCount(std::int16_t groupCount, int members, Condition meets) {
  for (int g = 1; g <= groupCount; ++g) {
    if (meets(g)) {
      return static_cast<std::int16_t>(members * (g - 1));
    }
  }
  return static_cast<std::int16_t>(members * groupCount);
}

template <typename Condition>
[[nodiscard]] std::int16_t tripleSkipCount(std::int16_t tripleCount, Condition meets) {
  return groupSkipCount(tripleCount, kTripleMembers, meets);
}

template <typename Condition>
[[nodiscard]] std::int16_t pairSkipCount(std::int16_t pairCount, Condition meets) {
  return groupSkipCount(pairCount, kPairMembers, meets);
}

// The conditions on one drawing. Positions count from 1.

// Positions first to last equal the combination's, each in its own place.
[[nodiscard]] bool matchesInPlace(Drawing drawing, const DigitCombination& combination, int first,
                                  int last);
// Every position plus `shift` equals the combination's (number+1: shift 1, number-1: shift
// -1). Plain integer arithmetic: no wrap between 9 and 0, and no 16-bit overflow.
[[nodiscard]] bool matchesShifted(Drawing drawing, const DigitCombination& combination, int shift);
// `value` stands in at least one position.
[[nodiscard]] bool holds(Drawing drawing, std::int16_t value);
// Every digit of the combination stands somewhere; repeats count once on either side.
[[nodiscard]] bool holdsAll(Drawing drawing, const DigitCombination& combination);

// Every position p of the combination stands in position p of some member of group g; the
// positions may be met by different members.
[[nodiscard]] inline bool inSynchronism(const console::GroupedTable& groups, int group,
                                        const DigitCombination& combination) {
  for (int p = 1; p <= groups.positions(); ++p) {
    bool met = false;
    for (int j = 1; j <= groups.members() && !met; ++j) {
      met = groups.at(group, j, p) == combination.at(p);
    }
    if (!met) {
      return false;
    }
  }
  return true;
}

// The searches of the reports.
[[nodiscard]] std::int16_t inPlaceSkipCount(const console::DrawingTable& drawings,
                                            const DigitCombination& combination, int first,
                                            int last);
[[nodiscard]] std::int16_t shiftedSkipCount(const console::DrawingTable& drawings,
                                            const DigitCombination& combination, int shift);
[[nodiscard]] std::int16_t holdsAllSkipCount(const console::DrawingTable& drawings,
                                             const DigitCombination& combination);
[[nodiscard]] std::int16_t digitSkipCount(const console::DrawingTable& drawings,
                                          std::int16_t digit);
[[nodiscard]] std::int16_t tripleSynchronismSkipCount(const console::GroupedTable& triples,
                                                      const DigitCombination& combination);
[[nodiscard]] std::int16_t pairSynchronismSkipCount(const console::GroupedTable& pairs,
                                                    const DigitCombination& combination);

// The figures of the three-digit report, line by line.
struct ThreeDigitRanges {
  std::int16_t total = 0;
  std::int16_t numberPlusOne = 0;
  std::int16_t numberMinusOne = 0;
  std::int16_t anyOrder = 0;
  std::array<std::int16_t, 3> verticality{};         // positions 1, 2, 3
  std::array<std::int16_t, 2> frontBackPairs{};      // positions 1-2, 2-3
  std::array<std::int16_t, 3> allDigit{};            // digits 1, 2, 3
  std::array<std::int16_t, 2> doubleColumnFirst{};   // positions 1, 2
  std::array<std::int16_t, 2> doubleColumnSecond{};  // positions 2, 3
  std::int16_t tripleSynchronism = 0;
  std::int16_t doubleSynchronism = 0;
  friend bool operator==(const ThreeDigitRanges&, const ThreeDigitRanges&) = default;
};

// The figures of the four-digit report, line by line.
struct FourDigitRanges {
  std::int16_t total = 0;
  std::int16_t numberPlusOne = 0;
  std::int16_t numberMinusOne = 0;
  std::int16_t anyPosition = 0;
  std::array<std::int16_t, 4> verticality{};         // positions 1 to 4
  std::array<std::int16_t, 2> frontBackPairs{};      // positions 1-2, 3-4
  std::array<std::int16_t, 2> frontBackTriples{};    // positions 1-3, 2-4
  std::array<std::int16_t, 4> allDigit{};            // digits 1 to 4
  std::array<std::int16_t, 2> doubleColumnFirst{};   // positions 1, 2
  std::array<std::int16_t, 2> doubleColumnSecond{};  // positions 3, 4
  std::int16_t tripleSynchronism = 0;
  std::int16_t doubleSynchronism = 0;
  friend bool operator==(const FourDigitRanges&, const FourDigitRanges&) = default;
};

[[nodiscard]] ThreeDigitRanges threeDigitRanges(const DigitTables& tables,
                                                const DigitCombination& combination);
[[nodiscard]] FourDigitRanges fourDigitRanges(const DigitTables& tables,
                                              const DigitCombination& combination);

}  // namespace digitspan
