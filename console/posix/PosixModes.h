#pragma once
// The terminal state the process must give back on every way out, kept process-wide because
// signal handlers need it: the saved modes of the keyboard terminal, and the farewell bytes
// (pen reset, cursor below the screen) for the display terminal.
//
// The way out runs once: a normal finish, an uncaught exception (std::terminate), exit(), or
// any signal whose default action ends the process (restored, then re-raised with the default
// action; its farewell is written only as far as the terminal takes it at once, so that a
// terminal that has stopped reading cannot hold the ending off). SIGTSTP gives the terminal back
// (writing the suspend farewell, not the farewell) and stops; whether the process really stopped
// or not (an orphaned group is never stopped), it then takes raw mode again and asks for a full
// repaint, as SIGCONT does, and for the terminal to be taken again, as the shell may have
// written on it. SIGWINCH asks for a repaint too.

#include <csignal>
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
// Installs the handlers and the terminate and exit hooks (idempotent).
void installHandlers();
// The way out: farewell written, saved modes back. Idempotent and async-signal-safe.
void restoreTerminal();
// True once since the last call when a signal asked for a full repaint.
bool takeRepaintRequest();
// True once since the last call when a suspend gave the terminal to the shell.
bool takeResumeRequest();

// Blocks every signal on the calling thread but the faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE),
// which must always reach the ending handler, on whatever thread they come; gives the mask
// before. A thread started meanwhile inherits it, and so every thread that one starts.
sigset_t blockAllButFaults();

// Holds the signals that stop, continue or repaint back while a frame is written, so that the
// stop's farewell never goes into the middle of an escape sequence. An ending signal is not held
// back: its handler cancels the sequence it cut off before the farewell.
class SignalBlock {
 public:
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace console::posix
