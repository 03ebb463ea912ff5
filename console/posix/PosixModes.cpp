// Everything a handler touches is a plain global written before the handlers can see it, or an
// atomic: each farewell lives in two buffers, and the main thread fills the idle one before it
// flips the index, so a handler always writes a whole farewell.
//
// An ending signal is never held back, not even by a write into a terminal that has stopped
// reading: its handler sets the modes back (which needs no room in the output), then gives the
// farewell only what room the terminal has within a moment, and the signal ends the process.

#include "console/posix/PosixModes.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace console::posix {
namespace {

constexpr std::size_t kFarewellSize = 96;
// How long an ending signal's farewell waits for room in the terminal's output.
constexpr long kFarewellWaitNs = 20'000'000;
// Cancels an escape sequence cut off by the signal, so that the farewell is read as it is.
constexpr char kCancel = '\x18';

struct Farewell {
  std::array<char, kFarewellSize> bytes{};
  std::size_t size = 0;
};

// Bytes a handler may write at any moment while the main thread replaces them.
class SignalSafeText {
 public:
  void set(std::string_view bytes) {
    const int idle = 1 - active_.load();
    Farewell& text = texts_[static_cast<std::size_t>(idle)];
    text.size = std::min(bytes.size(), kFarewellSize);
    std::copy_n(bytes.begin(), text.size, text.bytes.begin());
    active_.store(idle);
  }
  [[nodiscard]] const Farewell& get() const {
    return texts_[static_cast<std::size_t>(active_.load())];
  }

 private:
  std::array<Farewell, 2> texts_{};
  std::atomic<int> active_{0};
};

int keyboardFd = -1;
termios savedModes{};
termios rawModes{};
int displayFd = -1;
SignalSafeText farewell;
SignalSafeText suspendFarewell;
std::atomic<bool> restored{false};
std::atomic<bool> repaintRequested{false};
std::atomic<bool> resumed{false};
std::atomic<bool> frameUnderWay{false};
std::terminate_handler previousTerminate = nullptr;
bool installed = false;
// Every signal this file handles, held back while an ending signal's handler runs.
sigset_t handledSignals{};
// The handled signals that do not end the process, held back while a frame is written.
sigset_t pausingSignals{};
sigset_t continueSignal{};

void writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // nothing more can be done on the way out
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

long nanosecondsSince(const timespec& start) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1'000'000'000L + (now.tv_nsec - start.tv_nsec);
}

// Writes what the terminal takes within kFarewellWaitNs. The descriptor's flags are shared
// with the shell, so they are put back as they were.
void writeWithoutBlocking(int fd, const char* bytes, std::size_t size) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return;
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const long left = kFarewellWaitNs - nanosecondsSince(start);
    if (written == 0 || errno != EAGAIN || left <= 0) break;
    pollfd writable{fd, POLLOUT, 0};
    (void)::poll(&writable, 1, static_cast<int>(left / 1'000'000) + 1);
  }
  (void)::fcntl(fd, F_SETFL, flags);
}

void setModes(const termios& modes) {
  if (keyboardFd < 0) return;
  while (::tcsetattr(keyboardFd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// The terminal as the shell left it, without ending the program's use of it.
void giveBack(const SignalSafeText& text) {
  if (displayFd >= 0) {
    const Farewell& bytes = text.get();
    writeAll(displayFd, bytes.bytes.data(), bytes.size);
  }
  setModes(savedModes);
}

bool inForeground() { return keyboardFd >= 0 && ::tcgetpgrp(keyboardFd) == ::getpgrp(); }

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

// Raised by the instruction that faults: blocked, it would end the process without its
// handler, so the terminal would stay raw.
bool isFault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE; }

// Ignored by whoever started the program (nohup, a writer that wants EPIPE), or kept by the
// C library for its own use: left as it is.
bool leftAsStarted(int sig) {
  struct sigaction current {};
  return ::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN;
}

// The way out for an ending signal: the modes first, then as much of the farewell as the
// terminal takes at once.
void restoreForSignal() {
  // Again when the way out has begun: it may be stuck in its farewell, before the modes.
  setModes(savedModes);
  if (restored.exchange(true)) return;
  if (displayFd < 0) return;
  const Farewell& last = farewell.get();
  std::array<char, kFarewellSize + 1> bytes{};
  std::size_t size = 0;
  if (frameUnderWay.load()) bytes[size++] = kCancel;
  std::copy_n(last.bytes.begin(), last.size, bytes.begin() + size);
  size += last.size;
  writeWithoutBlocking(displayFd, bytes.data(), size);
}

void onFatalSignal(int sig) {
  restoreForSignal();
  setHandler(sig, SIG_DFL);
  ::raise(sig);  // delivered with the default action once this handler returns
}

// The program's own modes again, and a full repaint: the shell may have drawn over the screen.
// Taking raw mode from the background would stop the process again.
void takeTerminalBack() {
  if (!restored.load() && inForeground()) {
    setModes(rawModes);
  }
  repaintRequested.store(true);
}

// Runs with SIGCONT held back, so that a continue arriving while the terminal is given back
// cannot be undone by the rest of the giving back.
void onStop(int sig) {
  const int savedErrno = errno;
  if (!restored.load()) {
    giveBack(suspendFarewell);
    resumed.store(true);
  }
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

bool enterRawMode(int fd) {
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return false;
  savedModes = modes;
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  rawModes = modes;
  keyboardFd = fd;
  setModes(rawModes);
  return true;
}

void setDisplay(int fd) { displayFd = fd; }

void setFarewell(std::string_view bytes) { farewell.set(bytes); }

void setSuspendFarewell(std::string_view bytes) { suspendFarewell.set(bytes); }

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

void restoreTerminal() {
  if (restored.exchange(true)) return;
  giveBack(farewell);
}

bool takeRepaintRequest() { return repaintRequested.exchange(false); }

bool takeResumeRequest() { return resumed.exchange(false); }

sigset_t blockAllButFaults() {
  sigset_t all;
  sigfillset(&all);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (isFault(sig)) sigdelset(&all, sig);
  }
  sigset_t saved;
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  return saved;
}

SignalBlock::SignalBlock() {
  ::pthread_sigmask(SIG_BLOCK, &pausingSignals, &saved_);
  frameUnderWay.store(true);
}

SignalBlock::~SignalBlock() {
  frameUnderWay.store(false);
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace console::posix
