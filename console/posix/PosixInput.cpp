#include "console/posix/PosixInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "console/Key.h"
#include "console/Terminal.h"

namespace console::posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int pollTimeout(Clock::time_point deadline, bool forever) {
  if (forever) return -1;
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1 << 30));
}

}  // namespace

PosixInput::PosixInput(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

PosixInput::Wait PosixInput::waitReadable(int timeoutMs) const {
  pollfd watched{fd_, POLLIN, 0};
  const int ready = ::poll(&watched, 1, timeoutMs);
  if (ready > 0) return Wait::Readable;
  return ready < 0 && errno == EINTR ? Wait::Interrupted : Wait::TimedOut;
}

std::size_t PosixInput::readSome(std::uint8_t* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, size);
    if (count > 0) return static_cast<std::size_t>(count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    ended_ = true;  // end of file, or the terminal hung up
    return 0;
  }
}

std::size_t PosixInput::read(std::span<std::uint8_t> buffer, milliseconds timeout,
                             const std::function<void()>& onInterrupt) {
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
      case Wait::Readable:
        if (const std::size_t count = readSome(buffer.data(), buffer.size()); count > 0) {
          return count;
        }
        break;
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
  if (waitReadable(static_cast<int>(timeout.count())) != Wait::Readable) return;
  std::array<std::uint8_t, 256> bytes{};
  const std::size_t count = readSome(bytes.data(), bytes.size());
  held_.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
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
