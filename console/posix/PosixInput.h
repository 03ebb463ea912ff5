#pragma once
// Key bytes from a file descriptor: the keyboard in raw mode, or a pipe or file of keys read in
// order. Waits are cut short by signals; `onInterrupt` then runs (a repaint) and the wait goes on
// for what is left of its time. On a keyboard, Ctrl-Z is no key: it suspends the program as
// SIGTSTP does, and `onInterrupt` runs once it goes on.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace console::posix {

// Where the terminal says its cursor stands, from 1.
struct CursorReport {
  int row = 1;
  int column = 1;
};

class PosixInput {
 public:
  explicit PosixInput(int fd);

  [[nodiscard]] bool isTerminal() const { return terminal_; }
  // Up to `buffer.size()` bytes, waiting up to `timeout` for the first (negative: no limit).
  // Throws InputEnded once the input has ended and every byte has been read.
  std::size_t read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                   const std::function<void()>& onInterrupt);
  // Keeps what arrives within `timeout` for later reads, while the program cannot take it.
  void hold(std::chrono::milliseconds timeout);
  // The terminal's answer (ESC [ row ; column R) to a cursor position request just sent,
  // waiting up to `timeout`; the keys typed around it are held for later reads. An answer that
  // comes too late, whole or in parts, is still taken out of the keys when it comes.
  std::optional<CursorReport> takeCursorReport(std::chrono::milliseconds timeout);
  // A Ctrl-C waits among the held bytes.
  [[nodiscard]] bool holdsBreak() const;
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  enum class Wait { Readable, TimedOut, Interrupted };
  [[nodiscard]] Wait waitReadable(int timeoutMs) const;
  struct Got {
    std::size_t count = 0;
    bool suspended = false;  // a Ctrl-Z was among the bytes, taken out
  };
  Got readSome(std::uint8_t* buffer, std::size_t size);
  // Reads what is there into the held bytes; false when nothing came within `timeoutMs`.
  bool holdMore(int timeoutMs);
  // Takes the late answers out of the held bytes, waiting a while for the rest of one begun.
  void dropLateReports();

  int fd_;
  bool terminal_;
  bool ended_ = false;
  std::string held_;
  int reportsOwed_ = 0;  // requests whose answer has not come in time
};

// Sleeps for `duration`; signals run `onInterrupt` and the sleep goes on.
void sleepFor(std::chrono::milliseconds duration, const std::function<void()>& onInterrupt);

}  // namespace console::posix
