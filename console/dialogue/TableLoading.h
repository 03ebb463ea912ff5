#pragma once
// Filling the drawing tables from a data file: the nested reading loops, and the reading pass
// that opens the file from its start with the recovery screen and closes it again.

#include <functional>
#include <string>

namespace console {

class Console;
class DataFile;
class DrawingTable;
class GroupedTable;

// Reads drawings 1 to N, positions 1 to P each, from the file's current position.
// `afterEachDrawing`, when given, runs after each drawing (a hot-key check while loading).
void readDrawings(DataFile& file, DrawingTable& drawings,
                  const std::function<void()>& afterEachDrawing = {});
// Reads the groups in order, member by member, positions 1 to P each.
void readGroups(DataFile& file, GroupedTable& groups);

// One reading of the file from its start. Every pass opens the file anew, with the recovery
// screen for a bad name (which may take a new one into `fileName`), even a pass that has
// nothing to read; the file is closed before the program asks anything else.
void readFromStart(Console& console, std::string& fileName,
                   const std::function<void(DataFile&)>& read);

}  // namespace console
