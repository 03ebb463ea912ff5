#pragma once
// The process's own terminal: raw-mode keyboard and a diff renderer on a real terminal, or a
// plain-text transcript when standard output is not one (with the live screen on the
// controlling terminal when the keyboard is one); piped standard input is a script of keys.
// Restores the terminal on every way out, signals included.

#include <memory>

#include "console/screen/Terminal.h"

namespace console {

std::unique_ptr<Terminal> makePosixTerminal();

}  // namespace console
