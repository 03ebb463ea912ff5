/*
 * Fills tables from a data file in drawing order, the position changing fastest; the table's own
 * dimensions decide how many numbers are read.
 */
#include "DigitTables.h"

#include "console/DataFile.h"

namespace digitspan {

void readDrawings(console::DataFile& file, console::DrawingTable& drawings) {
  for (int i = 1; i <= drawings.drawingCount(); ++i) {
    for (int p = 1; p <= drawings.positions(); ++p) {
      drawings.at(i, p) = file.readInteger();
    }
  }
}

template <int GroupSize>
void readGroups(console::DataFile& file, GroupTable<GroupSize>& groups) {
  for (int g = 1; g <= groups.groupCount(); ++g) {
    for (int j = 1; j <= GroupSize; ++j) {
      for (int p = 1; p <= groups.positions(); ++p) {
        groups.at(g, j, p) = file.readInteger();
      }
    }
  }
}

// The template body is in this source, so other sources can link only to these two sizes.
template void readGroups<3>(console::DataFile&, TripleTable&);
template void readGroups<2>(console::DataFile&, PairTable&);

}  // namespace digitspan
