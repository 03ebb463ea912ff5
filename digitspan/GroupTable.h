#pragma once
// The first complete groups of consecutive drawings: group g (1 to groupCount), member j (1 to
// the group size), position p (1 to the digit count) holds position p of drawing
// size*(g-1)+j of the file. Group 0 is never used; the drawings after the last complete group
// belong to no group.

#include <cstdint>
#include <span>
#include <vector>

#include "console/ProgramError.h"

namespace digitspan {

template <int GroupSize>
class GroupTable {
 public:
  static constexpr int kMembers = GroupSize;

  GroupTable() = default;
  // A negative count cannot size the table: ProgramError 9, "Subscript out of range".
  GroupTable(std::int16_t groupCount, int positions,
             console::FailPlace where = console::FailPlace::here())
      : groupCount_(groupCount), positions_(positions) {
    if (groupCount < 0 || positions < 0) {
      throw console::ProgramError{console::ErrorCode::SubscriptOutOfRange, where};
    }
    values_.assign(
        static_cast<std::size_t>(groupCount + 1) * kMembers * static_cast<std::size_t>(positions),
        0);
  }

  [[nodiscard]] std::int16_t groupCount() const { return groupCount_; }
  [[nodiscard]] int positions() const { return positions_; }
  [[nodiscard]] std::int16_t at(int group, int member, int position) const {
    return values_[index(group, member, position)];
  }
  std::int16_t& at(int group, int member, int position) {
    return values_[index(group, member, position)];
  }
  // Positions 1 to P of member j of group g.
  [[nodiscard]] std::span<const std::int16_t> member(int group, int member) const {
    return {values_.data() + index(group, member, 1), static_cast<std::size_t>(positions_)};
  }

 private:
  [[nodiscard]] std::size_t index(int group, int member, int position) const {
    return static_cast<std::size_t>((group * kMembers + member - 1) * positions_ + position - 1);
  }

  std::int16_t groupCount_ = 0;
  int positions_ = 0;
  std::vector<std::int16_t> values_;  // (groupCount + 1) x size x P, group 0 unused
};

using TripleTable = GroupTable<3>;
using PairTable = GroupTable<2>;

// Complete groups of `groupSize` among `drawingCount` drawings: the count divided by the size,
// rounded down (towards minus infinity, so a negative count stays negative and is refused).
[[nodiscard]] constexpr std::int16_t groupCountFor(std::int16_t drawingCount, int groupSize) {
  const int count = drawingCount;
  const int groups = count >= 0 ? count / groupSize : -((-count + groupSize - 1) / groupSize);
  return static_cast<std::int16_t>(groups);
}

}  // namespace digitspan
