#pragma once
// The signal handlers of the process. Any signal whose default action ends the process
// (restored, then re-raised with the default action) gives the terminal back first, as do an
// uncaught exception (std::terminate) and exit(). SIGTSTP gives the terminal back (the suspend
// farewell) and stops; whether the process really stopped or not (an orphaned group is never
// stopped), it then takes raw mode again and asks for a full repaint, as SIGCONT does, and for
// the terminal to be taken again, as the shell may have written on it. SIGWINCH asks for a
// repaint too.

#include <csignal>

namespace console::posix {

// Installs the handlers and the terminate and exit hooks (idempotent).
void installHandlers();
// True once since the last call when a signal asked for a full repaint.
bool takeRepaintRequest();
// True once since the last call when a suspend gave the terminal to the shell.
bool takeResumeRequest();

// Holds the signals that stop, continue or repaint back while a frame is written, so that the
// stop's farewell never goes into the middle of an escape sequence. An ending signal is not held
// back: its handler cancels the sequence it cut off before the farewell.
class FrameSignalBlock {
 public:
  FrameSignalBlock();
  ~FrameSignalBlock();
  FrameSignalBlock(const FrameSignalBlock&) = delete;
  FrameSignalBlock& operator=(const FrameSignalBlock&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace console::posix
