#include "BlockTable.h"

namespace groupskip {

BlockTable::BlockTable(std::int16_t blockCount, console::FailPlace where)
    : blockCount_(blockCount) {
  if (blockCount < 0) {
    throw console::ProgramError{console::ErrorCode::SubscriptOutOfRange, where};
  }
  values_.resize(static_cast<std::size_t>(blockCount + 1) * kNumbersPerBlock);
}

std::int16_t blockCountFor(std::int16_t drawingCount) {
  // Rounded towards minus infinity, so a negative count stays negative and is refused.
  const int count = drawingCount;
  const int blocks = count >= 0 ? count / kDrawingsPerBlock
                                : -((-count + kDrawingsPerBlock - 1) / kDrawingsPerBlock);
  return static_cast<std::int16_t>(blocks);
}

}  // namespace groupskip
