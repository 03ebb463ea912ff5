/*
 * Fills tables that are already sized: their own counts, not the end of the file, decide how many
 * integers each call takes.
 */
#include "console/data/TableLoading.h"

#include "console/data/DataFile.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace console {

void readDrawings(DataFile& file, DrawingTable& drawings,
                  const std::function<void()>& afterEachDrawing) {
  for (int i = 1; i <= drawings.drawingCount(); ++i) {
    file.readIntegers(drawings.drawing(i));
    if (afterEachDrawing) {
      afterEachDrawing();
    }
  }
}

void readGroups(DataFile& file, GroupedTable& groups) {
  for (int g = 1; g <= groups.groupCount(); ++g) {
    for (int j = 1; j <= groups.members(); ++j) {
      for (int p = 1; p <= groups.positions(); ++p) {
        // With 3 members, the fourth drawing read becomes group 2, member 1.
        groups.at(g, j, p) = file.readInteger();
      }
    }
  }
}

}  // namespace console
