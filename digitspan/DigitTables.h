#pragma once
// The drawings of one run, held three ways as the reports need them: in file order, by
// complete groups of three and by complete groups of two. Each is read from the start of the
// data file in a pass of its own.

#include <cstdint>

#include "GroupTable.h"
#include "console/DrawingTable.h"

namespace console {
class DataFile;
}

namespace digitspan {

struct DigitTables {
  console::DrawingTable drawings;
  TripleTable triples;
  PairTable pairs;
};

// Reads drawings 1 to N, positions 1 to P each, from the file's current position.
void readDrawings(console::DataFile& file, console::DrawingTable& drawings);
// Reads the groups in order, member by member, positions 1 to P each.
template <int GroupSize>
void readGroups(console::DataFile& file, GroupTable<GroupSize>& groups);

extern template void readGroups<3>(console::DataFile&, TripleTable&);
extern template void readGroups<2>(console::DataFile&, PairTable&);

}  // namespace digitspan
