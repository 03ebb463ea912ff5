#pragma once
// The terminal state the process must give back on every way out, kept process-wide because
// signal handlers need it: the saved modes of the keyboard terminal, and the farewell bytes
// (pen reset, cursor below the screen) for the display terminal.
//
// The way out runs once: a normal finish, an uncaught exception, exit(), or a signal that ends
// the process (see SignalHandlers). A suspend gives the terminal back for a while, with a
// farewell of its own, and takes raw mode again when the program goes on.

#include <string_view>

namespace console::posix {

// Puts the terminal `fd` into raw mode: no echo, no line editing, Ctrl-C and Ctrl-Z arrive as
// bytes; output processing stays. False (nothing changed) when `fd` is not a terminal.
bool enterRawMode(int fd);
// The terminal the farewell goes to; none by default.
void setDisplay(int fd);
// What the way out writes to the display (at most a few dozen bytes).
void setFarewell(std::string_view bytes);
// What a suspend writes to the display before the shell has it (as short); none by default.
void setSuspendFarewell(std::string_view bytes);
// The way out: farewell written, saved modes back. Idempotent and async-signal-safe.
void restoreTerminal();

// For the signal handlers; each is async-signal-safe.
// The way out for an ending signal: the modes first (again, if the way out has begun: it may
// be stuck in its farewell), then as much of the farewell as the terminal takes at once.
void restoreForEndingSignal();
// A suspend: the suspend farewell written and the saved modes back, unless the way out has
// been taken. True when the terminal was given back.
bool giveBackForSuspend();
// Raw mode again after a suspend or a continue, unless the way out has been taken or the
// process is not in the terminal's foreground (taking it from there would stop it again).
void retakeRawMode();
// Whether a frame is being written: an ending signal then cancels the sequence it cut off.
void setFrameUnderWay(bool underWay);

}  // namespace console::posix
