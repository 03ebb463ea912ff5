// Everything a handler touches is a plain global written before the handlers can see it, or an
// atomic: each farewell lives in two buffers, and the main thread fills the idle one before it
// flips the index, so a handler always writes a whole farewell.
//
// An ending signal's handler sets the modes back (which needs no room in the output), then
// gives the farewell only what room the terminal has within a moment, so that a terminal that
// has stopped reading cannot hold the ending off.

#include "console/posix/TerminalModes.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <ctime>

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
std::atomic<bool> frameUnderWay{false};

void writeFarewell(int fd, const char* bytes, std::size_t size) {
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
    writeFarewell(displayFd, bytes.bytes.data(), bytes.size);
  }
  setModes(savedModes);
}

bool inForeground() { return keyboardFd >= 0 && ::tcgetpgrp(keyboardFd) == ::getpgrp(); }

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

void restoreTerminal() {
  if (restored.exchange(true)) return;
  giveBack(farewell);
}

void restoreForEndingSignal() {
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

bool giveBackForSuspend() {
  if (restored.load()) return false;
  giveBack(suspendFarewell);
  return true;
}

void retakeRawMode() {
  if (!restored.load() && inForeground()) setModes(rawModes);
}

void setFrameUnderWay(bool underWay) { frameUnderWay.store(underWay); }

}  // namespace console::posix
