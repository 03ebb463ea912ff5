#include "console/data/GroupedTable.h"

namespace console {
namespace {

// The drawings the groups cover. A negative count stays negative for the drawing table to
// refuse; a count from groupCountFor covers at most its 16-bit drawing count.
std::int16_t coveredDrawings(std::int16_t groupCount, int members) {
  return groupCount < 0 ? groupCount : static_cast<std::int16_t>(groupCount * members);
}

}  // namespace

GroupedTable::GroupedTable(std::int16_t groupCount, int members, int positions, FailPlace where)
    : groupCount_(groupCount),
      members_(members),
      drawings_(coveredDrawings(groupCount, members), positions, where) {}

std::int16_t groupCountFor(std::int16_t drawingCount, int members) {
  const int count = drawingCount;
  const int groups = count >= 0 ? count / members : -((-count + members - 1) / members);
  return static_cast<std::int16_t>(groups);
}

GroupedTable groupedFrom(const DrawingTable& drawings, int members) {
  GroupedTable groups(groupCountFor(drawings.drawingCount(), members), members,
                      drawings.positions());
  for (int g = 1; g <= groups.groupCount(); ++g) {
    for (int j = 1; j <= members; ++j) {
      for (int p = 1; p <= drawings.positions(); ++p) {
        groups.at(g, j, p) = drawings.at(members * (g - 1) + j, p);
      }
    }
  }
  return groups;
}

}  // namespace console
