#pragma once
// The programs' help screens, drawn from a table of their lines.

#include <span>
#include <string_view>

#include "console/screen/Screen.h"

namespace console {

class Console;

// One line of a help screen, printed at its place and ended with a new line; a marked line
// (a hint to the user) stands in the marked colours.
struct HelpLine {
  ScreenPosition at;
  std::string_view text;
  bool marked = false;
};

// Each line at its place, in table order.
void printHelp(Console& console, std::span<const HelpLine> lines);
// Each line ended with a new line, the first where the cursor stands: placed by plain new
// lines, a line of exactly 80 characters filling its row.
void printHelp(Console& console, std::span<const std::string_view> lines);

}  // namespace console
