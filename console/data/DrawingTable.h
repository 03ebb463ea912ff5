#pragma once
// The first N drawings of a data file in file order: drawing i (1 to N), positions 1 to P
// (6 for a lotto drawing, 3 or 4 for a digit drawing). Index 0 is never used.

#include <cstdint>
#include <span>
#include <vector>

#include "console/base/ProgramError.h"

namespace console {

class DrawingTable {
 public:
  DrawingTable() = default;
  // A negative count cannot size the table: ProgramError 9, "Subscript out of range".
  DrawingTable(std::int16_t drawingCount, int positions, FailPlace where = FailPlace::here());

  [[nodiscard]] std::int16_t drawingCount() const { return drawingCount_; }
  [[nodiscard]] int positions() const { return positions_; }
  [[nodiscard]] std::int16_t at(int drawing, int position) const {
    return values_[static_cast<std::size_t>(drawing * positions_ + position - 1)];
  }
  std::int16_t& at(int drawing, int position) {
    return values_[static_cast<std::size_t>(drawing * positions_ + position - 1)];
  }
  // Positions 1 to P of drawing i.
  [[nodiscard]] std::span<const std::int16_t> drawing(int i) const {
    return {values_.data() + static_cast<std::size_t>(i * positions_),
            static_cast<std::size_t>(positions_)};
  }
  std::span<std::int16_t> drawing(int i) {
    return {values_.data() + static_cast<std::size_t>(i * positions_),
            static_cast<std::size_t>(positions_)};
  }

 private:
  std::int16_t drawingCount_ = 0;
  int positions_ = 0;
  std::vector<std::int16_t> values_;  // (N + 1) x P, row 0 unused
};

}  // namespace console
