#pragma once
// The process's own terminal: raw-mode keyboard and a diff renderer on a real terminal, or a
// plain-text transcript when standard output is not one (with the live screen on the
// controlling terminal when the keyboard is one); piped standard input is a script of keys.
// Restores the terminal on every way out, signals included. A keyboard with nowhere to draw
// (standard output elsewhere and no usable controlling terminal) is told of on standard error
// once, with the program's name.

#include <memory>
#include <string_view>

#include "console/screen/Terminal.h"

namespace console::posix {

std::unique_ptr<Terminal> makeTerminal(std::string_view programName);

}  // namespace console::posix
