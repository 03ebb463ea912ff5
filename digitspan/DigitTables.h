#pragma once
// The drawings of one run, held three ways as the reports need them: in file order, by
// complete groups of three and by complete groups of two. Each is read from the start of the
// data file in a pass of its own.

#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"

namespace digitspan {

inline constexpr int kTripleMembers = 3;
inline constexpr int kPairMembers = 2;

struct DigitTables {
  console::DrawingTable drawings;
  console::GroupedTable triples;  // groups of kTripleMembers drawings
  console::GroupedTable pairs;    // groups of kPairMembers drawings
};

}  // namespace digitspan
