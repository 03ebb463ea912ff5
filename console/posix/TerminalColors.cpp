#include "console/posix/TerminalColors.h"

#include <cstdlib>
#include <optional>

// Last: the terminfo header defines macros named after every capability.
#include <term.h>

namespace console::posix {
namespace {

constexpr int kFewestColors = 8;

// The "colors" capability of $TERM's entry, looked up without drawing anything: 0 when the
// entry has none or cancels it (a monochrome terminal), none when there is no entry at all.
std::optional<int> terminfoColors() {
  int error = 0;
  if (setupterm(nullptr, -1, &error) != 0) return std::nullopt;  // OK is 0
  const int colors = tigetnum("colors");                         // -1 absent, -2 cancelled
  del_curterm(cur_term);
  return colors < 0 ? 0 : colors;
}

}  // namespace

bool drawsWithoutColors() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && *noColor != '\0') return true;
  const auto colors = terminfoColors();
  return colors && *colors < kFewestColors;
}

}  // namespace console::posix
