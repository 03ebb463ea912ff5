#include "console/posix/TerminalColors.h"

#include <cstdlib>

// Last: the terminfo header defines macros named after every capability.
#include <term.h>

namespace console::posix {
namespace {

constexpr int kFewestColors = 8;

// The "colors" capability of $TERM's entry, looked up without drawing anything; -1 when the
// entry has none (a monochrome terminal), 0 when there is no entry at all.
int terminfoColors() {
  int error = 0;
  if (setupterm(nullptr, -1, &error) != 0) return 0;  // OK is 0
  const int colors = tigetnum("colors");
  del_curterm(cur_term);
  return colors;
}

}  // namespace

bool drawsWithoutColors() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && *noColor != '\0') return true;
  const int colors = terminfoColors();
  return colors != 0 && colors < kFewestColors;
}

}  // namespace console::posix
