#pragma once
// Whether the screen's colours should be drawn at all: not when the user has set NO_COLOR (to
// anything but the empty text, the common convention), nor on a terminal whose terminfo entry
// gives fewer than 8 colours, 0 or none (vt100, xterm-mono, ...). A terminal terminfo does not
// know keeps its colours.

namespace console::posix {

[[nodiscard]] bool drawsWithoutColors();

}  // namespace console::posix
