#include "console/posix/PosixInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "console/input/Key.h"
#include "console/screen/Terminal.h"

namespace console::posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int pollTimeout(Clock::time_point deadline, bool forever) {
  if (forever) return -1;
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1 << 30));
}

constexpr std::uint8_t kCtrlZ = 26;

// Takes the Ctrl-Z bytes out of what the keyboard sent; true when there were any.
bool takeSuspendKeys(std::uint8_t* bytes, std::size_t& count) {
  std::uint8_t* const end = std::remove(bytes, bytes + count, kCtrlZ);
  const auto kept = static_cast<std::size_t>(end - bytes);
  const bool found = kept != count;
  count = kept;
  return found;
}

// Reads a number at `at`, moving past it; none when no digit is there. A row may be negative:
// an emulator whose shrink pushed the cursor's own row into its history says so.
std::optional<int> readNumber(std::string_view text, std::size_t& at) {
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  int value = 0;
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == start) return std::nullopt;
  return negative ? -value : value;
}

// Takes the first whole cursor position report at or after `from` out of `bytes`.
std::optional<CursorReport> cutCursorReport(std::string& bytes, std::size_t from) {
  for (std::size_t start = bytes.find("\x1b[", from); start != std::string::npos;
       start = bytes.find("\x1b[", start + 1)) {
    std::size_t at = start + 2;
    const auto row = readNumber(bytes, at);
    if (!row || at >= bytes.size() || bytes[at] != ';') continue;
    ++at;
    const auto column = readNumber(bytes, at);
    if (!column || at >= bytes.size() || bytes[at] != 'R') continue;
    bytes.erase(start, at + 1 - start);
    return CursorReport{*row, *column};
  }
  return std::nullopt;
}

// True when `bytes` end in what may be the start of a cursor position report: ESC [ and a
// digit or minus at least (a lone Esc key is not held up by it).
bool endsInPartOfReport(std::string_view bytes) {
  const std::size_t start = bytes.rfind("\x1b[");
  if (start == std::string_view::npos) return false;
  const std::string_view tail = bytes.substr(start + 2);
  return !tail.empty() && ((tail.front() >= '0' && tail.front() <= '9') || tail.front() == '-') &&
         tail.find_first_not_of("-0123456789;") == std::string_view::npos &&
         std::count(tail.begin(), tail.end(), ';') <= 1;
}

// How long the rest of a late answer begun is waited for.
constexpr milliseconds kReportRestWait(500);

}  // namespace

PosixInput::PosixInput(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

PosixInput::Wait PosixInput::waitReadable(int timeoutMs) const {
  pollfd watched{fd_, POLLIN, 0};
  const int ready = ::poll(&watched, 1, timeoutMs);
  if (ready > 0) return Wait::Readable;
  return ready < 0 && errno == EINTR ? Wait::Interrupted : Wait::TimedOut;
}

PosixInput::Got PosixInput::readSome(std::uint8_t* buffer, std::size_t size) {
  const ssize_t count = ::read(fd_, buffer, size);
  if (count > 0) {
    Got got{static_cast<std::size_t>(count)};
    // The same way as a SIGTSTP from the shell: the terminal is given back, and taken again
    // with a full repaint once the job goes on (or at once when it cannot be stopped).
    if (terminal_ && takeSuspendKeys(buffer, got.count)) {
      got.suspended = true;
      ::raise(SIGTSTP);
    }
    return got;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  ended_ = true;  // end of file, or the terminal hung up
  return {};
}

std::size_t PosixInput::read(std::span<std::uint8_t> buffer, milliseconds timeout,
                             const std::function<void()>& onInterrupt) {
  if (reportsOwed_ > 0) dropLateReports();
  if (!held_.empty()) {
    const std::size_t count = std::min(buffer.size(), held_.size());
    std::copy_n(held_.begin(), count, buffer.begin());
    held_.erase(0, count);
    return count;
  }
  const bool forever = timeout.count() < 0;
  const auto deadline = Clock::now() + std::max(timeout, milliseconds(0));
  while (!ended_) {
    switch (waitReadable(pollTimeout(deadline, forever))) {
      case Wait::Readable: {
        const Got got = readSome(buffer.data(), buffer.size());
        if (got.suspended && onInterrupt) onInterrupt();
        if (got.count > 0 && reportsOwed_ > 0) {
          held_.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got.count));
          return read(buffer, milliseconds(0), onInterrupt);
        }
        if (got.count > 0) return got.count;
        if (!held_.empty()) return read(buffer, milliseconds(0), onInterrupt);
        break;
      }
      case Wait::Interrupted:
        if (onInterrupt) onInterrupt();
        // A repaint may have held keys back while it waited for a larger terminal.
        if (!held_.empty()) return read(buffer, milliseconds(0), onInterrupt);
        break;
      case Wait::TimedOut:
        if (!forever && Clock::now() >= deadline) return 0;
        break;
    }
  }
  throw InputEnded{};
}

void PosixInput::hold(milliseconds timeout) {
  if (ended_) {
    sleepFor(timeout, {});
    return;
  }
  (void)holdMore(static_cast<int>(timeout.count()));
}

bool PosixInput::holdMore(int timeoutMs) {
  if (waitReadable(timeoutMs) != Wait::Readable) return false;
  std::array<std::uint8_t, 256> bytes{};
  const Got got = readSome(bytes.data(), bytes.size());
  held_.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got.count));
  return got.count > 0;
}

void PosixInput::dropLateReports() {
  const auto deadline = Clock::now() + kReportRestWait;
  for (;;) {
    while (reportsOwed_ > 0 && cutCursorReport(held_, 0)) --reportsOwed_;
    if (reportsOwed_ == 0 || ended_ || !endsInPartOfReport(held_)) return;
    const int wait = pollTimeout(deadline, false);
    if (wait == 0 || !holdMore(wait)) return;  // cut off for good: the bytes go on as keys
  }
}

std::optional<CursorReport> PosixInput::takeCursorReport(milliseconds timeout) {
  const std::size_t from = held_.size();  // the bytes held before were typed before the request
  const auto deadline = Clock::now() + timeout;
  while (!ended_) {
    if (auto report = cutCursorReport(held_, from)) return report;
    const int wait = pollTimeout(deadline, false);
    if (wait == 0) break;
    (void)holdMore(wait);
  }
  ++reportsOwed_;
  return std::nullopt;
}

bool PosixInput::holdsBreak() const {
  return held_.find(static_cast<char>(kCtrlC)) != std::string::npos;
}

void sleepFor(milliseconds duration, const std::function<void()>& onInterrupt) {
  const auto deadline = Clock::now() + duration;
  while (Clock::now() < deadline) {
    if (::poll(nullptr, 0, pollTimeout(deadline, false)) < 0 && errno == EINTR && onInterrupt) {
      onInterrupt();
    }
  }
}

}  // namespace console::posix
