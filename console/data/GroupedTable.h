#pragma once
// The first complete groups of consecutive drawings of a data file: group g (1 to groupCount),
// member j (1 to the group's members), position p (1 to P) holds position p of drawing
// members*(g-1)+j. The drawings after the last complete group belong to no group. It is a
// DrawingTable of the drawings the groups cover, addressed by group, so it sizes (and refuses
// a negative count) the same way.

#include <cstdint>
#include <span>

#include "console/base/ProgramError.h"
#include "console/data/DrawingTable.h"

namespace console {

class GroupedTable {
 public:
  GroupedTable() = default;
  // A negative count cannot size the table: ProgramError 9, "Subscript out of range".
  GroupedTable(std::int16_t groupCount, int members, int positions,
               FailPlace where = FailPlace::here());

  [[nodiscard]] std::int16_t groupCount() const { return groupCount_; }
  [[nodiscard]] int members() const { return members_; }
  [[nodiscard]] int positions() const { return drawings_.positions(); }
  [[nodiscard]] std::int16_t at(int group, int member, int position) const {
    return drawings_.at(drawingOf(group, member), position);
  }
  std::int16_t& at(int group, int member, int position) {
    return drawings_.at(drawingOf(group, member), position);
  }
  // Positions 1 to P of member j of group g.
  [[nodiscard]] std::span<const std::int16_t> member(int group, int member) const {
    return drawings_.drawing(drawingOf(group, member));
  }
  // The members of group g one after the other, positions 1 to P each.
  [[nodiscard]] std::span<const std::int16_t> group(int group) const {
    return {member(group, 1).data(), static_cast<std::size_t>(members_ * positions())};
  }

 private:
  [[nodiscard]] int drawingOf(int group, int member) const {
    return members_ * (group - 1) + member;
  }

  std::int16_t groupCount_ = 0;
  int members_ = 0;
  DrawingTable drawings_;
};

// Complete groups of `members` among `drawingCount` drawings: the count divided by the
// members, rounded down (towards minus infinity, so a negative count stays negative and is
// refused).
[[nodiscard]] std::int16_t groupCountFor(std::int16_t drawingCount, int members);

// The groups of drawings already loaded: what reading them again from the file's start gives.
[[nodiscard]] GroupedTable groupedFrom(const DrawingTable& drawings, int members);

}  // namespace console
