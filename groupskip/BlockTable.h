#pragma once
// The first complete blocks of five consecutive drawings: block k (1 to blockCount), position
// j (1 to 5), number n (1 to 6) is number n of drawing 5(k-1)+j. Block 0 is never used. The
// drawings after the last complete block belong to no block.

#include <cstdint>
#include <span>
#include <vector>

#include "console/ProgramError.h"

namespace groupskip {

inline constexpr int kDrawingsPerBlock = 5;
inline constexpr int kNumbersPerDrawing = 6;
inline constexpr int kNumbersPerBlock = kDrawingsPerBlock * kNumbersPerDrawing;

class BlockTable {
 public:
  BlockTable() = default;
  // A negative count cannot size the table: ProgramError 9, "Subscript out of range".
  explicit BlockTable(std::int16_t blockCount,
                      console::FailPlace where = console::FailPlace::here());

  [[nodiscard]] std::int16_t blockCount() const { return blockCount_; }
  [[nodiscard]] std::int16_t at(int block, int position, int number) const {
    return values_[index(block, position, number)];
  }
  std::int16_t& at(int block, int position, int number) {
    return values_[index(block, position, number)];
  }
  // The 30 numbers of block k, its five drawings one after the other.
  [[nodiscard]] std::span<const std::int16_t, kNumbersPerBlock> block(int k) const {
    return std::span<const std::int16_t, kNumbersPerBlock>(
        values_.data() + static_cast<std::size_t>(k * kNumbersPerBlock), kNumbersPerBlock);
  }

 private:
  static std::size_t index(int block, int position, int number) {
    return static_cast<std::size_t>(block * kNumbersPerBlock + (position - 1) * kNumbersPerDrawing +
                                    number - 1);
  }

  std::int16_t blockCount_ = 0;
  std::vector<std::int16_t> values_;  // (blockCount + 1) x 30, block 0 unused
};

// Blocks of five in `drawingCount` drawings, rounded down.
[[nodiscard]] std::int16_t blockCountFor(std::int16_t drawingCount);

}  // namespace groupskip
