#pragma once
// Helpers shared by the programs' end-to-end tests: the terminal they run in, the rows of the
// full-screen frame, the checks of a normal end, and the report rows the frequency programs
// should show, counted here from the data file itself.

#include <string>
#include <string_view>
#include <vector>

#include "PtyHarness.h"

namespace e2e {

// A 26-row terminal (the last screen stays whole after the farewell) working in `workDir`.
PtyHarness::Options inDir(const std::string& workDir);

std::string repeat(std::string_view piece, int times);
// A row inside the full-screen frame: `text` (UTF-8) from `column`, blanks up to the border.
std::string framedRow(int column, std::string_view text);

// Waits for the end: status 0, the terminal's modes restored, the main screen used throughout.
void expectCleanExit(PtyHarness& run);
// Ends a fatal ending shown on the screen ("Hit any key to return to system"): a failing
// status, the terminal's modes restored.
void expectFatalExit(PtyHarness& run);

// The first `count` lines of a data file, each as its numbers.
std::vector<std::vector<int>> firstDrawings(const std::string& path, int count);
// Report rows for the values `first` to `last`: hits, and the partner with the most drawings
// together (the lowest on a tie, the lowest other value when none), trailing blanks trimmed.
std::vector<std::string> frequencyRows(const std::vector<std::vector<int>>& drawings, int first,
                                       int last);

}  // namespace e2e
