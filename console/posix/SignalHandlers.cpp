// The process's signal handlers. An ending signal is never held back, not even by a write into
// a terminal that has stopped reading: its handler restores the terminal (TerminalModes) and
// the signal then ends the process with its default action.

#include "console/posix/SignalHandlers.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "console/posix/TerminalModes.h"

namespace console::posix {
namespace {

std::atomic<bool> repaintRequested{false};
std::atomic<bool> resumed{false};
std::terminate_handler previousTerminate = nullptr;
bool installed = false;
// Every signal this file handles, held back while an ending signal's handler runs.
sigset_t handledSignals{};
// The handled signals that do not end the process, held back while a frame is written.
sigset_t pausingSignals{};
sigset_t continueSignal{};

void setHandler(int sig, void (*handler)(int), const sigset_t* heldBack = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (heldBack != nullptr) action.sa_mask = *heldBack;
  ::sigaction(sig, &action, nullptr);
}

// Signals whose default action does not end the process (it stops, continues or ignores
// it), and those no handler can catch. Every other one, the real-time signals included, gets
// the terminal back before it ends the process.
bool endsTheProcess(int sig) {
  switch (sig) {
    case SIGKILL:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
      return true;
  }
}

// Ignored by whoever started the program (nohup, a writer that wants EPIPE), or kept by the
// C library for its own use: left as it is.
bool leftAsStarted(int sig) {
  struct sigaction current {};
  return ::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN;
}

void onFatalSignal(int sig) {
  restoreForEndingSignal();
  setHandler(sig, SIG_DFL);
  ::raise(sig);  // delivered with the default action once this handler returns
}

// The program's own modes again, and a full repaint: the shell may have drawn over the screen.
void takeTerminalBack() {
  retakeRawMode();
  repaintRequested.store(true);
}

// Runs with SIGCONT held back, so that a continue arriving while the terminal is given back
// cannot be undone by the rest of the giving back.
void onStop(int sig) {
  const int savedErrno = errno;
  if (giveBackForSuspend()) resumed.store(true);
  sigset_t pending;
  ::sigpending(&pending);
  // A continue that came meanwhile is the last word: a stop now would discard it.
  if (sigismember(&pending, SIGCONT) == 0) {
    setHandler(sig, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(sig);  // the process stops here until SIGCONT, unless its group is orphaned
    setHandler(sig, onStop, &continueSignal);
  }
  // Stopped and continued, or never stopped at all: the program goes on in its own modes.
  takeTerminalBack();
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  takeTerminalBack();
  errno = savedErrno;
}

void onResize(int) { repaintRequested.store(true); }

void onTerminate() {
  restoreTerminal();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void atExit() { restoreTerminal(); }

}  // namespace

void installHandlers() {
  if (installed) return;
  installed = true;
  sigemptyset(&handledSignals);
  sigemptyset(&pausingSignals);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) {
    sigaddset(&pausingSignals, sig);
    sigaddset(&handledSignals, sig);
  }
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (endsTheProcess(sig) && !leftAsStarted(sig)) sigaddset(&handledSignals, sig);
  }
  // Each handler takes the whole set as its mask: it is complete before the first goes in.
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (endsTheProcess(sig) && sigismember(&handledSignals, sig) == 1) {
      setHandler(sig, onFatalSignal, &handledSignals);
    }
  }
  sigemptyset(&continueSignal);
  sigaddset(&continueSignal, SIGCONT);
  setHandler(SIGTSTP, onStop, &continueSignal);
  setHandler(SIGCONT, onContinue);
  setHandler(SIGWINCH, onResize);
  previousTerminate = std::set_terminate(onTerminate);
  std::atexit(atExit);
}

bool takeRepaintRequest() { return repaintRequested.exchange(false); }

bool takeResumeRequest() { return resumed.exchange(false); }

FrameSignalBlock::FrameSignalBlock() {
  ::pthread_sigmask(SIG_BLOCK, &pausingSignals, &saved_);
  setFrameUnderWay(true);
}

FrameSignalBlock::~FrameSignalBlock() {
  setFrameUnderWay(false);
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace console::posix
