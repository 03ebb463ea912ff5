#include "console/data/DrawingTable.h"

namespace console {

DrawingTable::DrawingTable(std::int16_t drawingCount, int positions, FailPlace where)
    : drawingCount_(drawingCount), positions_(positions) {
  if (drawingCount < 0 || positions < 0) throw ProgramError{ErrorCode::SubscriptOutOfRange, where};
  // Row 0 is never used, so drawing i sits at row i.
  values_.assign((static_cast<std::size_t>(drawingCount) + 1) * static_cast<std::size_t>(positions),
                 0);
}

}  // namespace console
