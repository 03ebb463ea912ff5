#pragma once
// The process's own console: key events and a diff renderer on a console that carries out
// ECMA-48 sequences, or a plain-text transcript when standard output is not one (with the live
// screen on the console, CONOUT$, when the keyboard is one); piped standard input is a script
// of keys. A console that refuses the sequences gets the transcript, with a one-line notice
// on standard error, as does a keyboard with nowhere to draw. Restores the console on every
// way out.

#include <memory>
#include <string_view>

#include "console/screen/Terminal.h"

namespace console::windows {

std::unique_ptr<Terminal> makeTerminal(std::string_view programName);

}  // namespace console::windows
