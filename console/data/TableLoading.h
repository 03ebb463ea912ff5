#pragma once
// Filling the drawing tables from an open data file: the nested reading loops.

#include <functional>

namespace console {

class DataFile;
class DrawingTable;
class GroupedTable;

// Reads drawings 1 to N, positions 1 to P each, from the file's current position.
// `afterEachDrawing`, when given, runs after each drawing (a hot-key check while loading).
void readDrawings(DataFile& file, DrawingTable& drawings,
                  const std::function<void()>& afterEachDrawing = {});
// Reads the groups in order, member by member, positions 1 to P each.
void readGroups(DataFile& file, GroupedTable& groups);

}  // namespace console
