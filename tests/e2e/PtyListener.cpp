#include "PtyListener.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace e2e {
namespace {

// How long the thread waits for output before it looks whether it should stop.
constexpr int kPollMs = 10;
// Output the harness has not taken yet beyond which the thread stops reading, as a terminal
// that does not keep up: the program's writes then block, as they would without the thread.
constexpr std::size_t kBacklog = std::size_t{64} * 1024;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

PtyListener::PtyListener(int master, int rows, int columns)
    : master_(master), answerer_(rows, columns), thread_([this] { listen(); }) {}

PtyListener::~PtyListener() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  thread_.join();
}

void PtyListener::listen() {
  std::array<char, 4096> buffer{};
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (stopping_) return;
      if (incoming_.size() > kBacklog) {
        taken_.wait_for(lock, std::chrono::milliseconds(kPollMs));
        continue;
      }
    }
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, kPollMs) <= 0) continue;
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    // A resize is set before the program can hear of it: every byte read after it is laid out
    // in the new size.
    std::optional<std::pair<int, int>> size;
    {
      const std::lock_guard lock(mutex_);
      size = std::exchange(newSize_, std::nullopt);
    }
    if (size) answerer_.resize(size->first, size->second);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) {
      // EIO: every copy of the terminal's other end is closed, the program is gone.
      const std::lock_guard lock(mutex_);
      closed_ = true;
      arrived_.notify_all();
      return;
    }
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
    answerer_.feed(bytes);
    writeAll(master_, answerer_.takeReplies());
    const std::lock_guard lock(mutex_);
    incoming_ += bytes;
    arrived_.notify_all();
  }
}

std::string PtyListener::take(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, timeout, [this] { return !incoming_.empty() || closed_; });
  taken_.notify_all();
  return std::exchange(incoming_, {});
}

bool PtyListener::ended() {
  const std::lock_guard lock(mutex_);
  return closed_ && incoming_.empty();
}

void PtyListener::resize(int rows, int columns) {
  const std::lock_guard lock(mutex_);
  newSize_ = {rows, columns};
}

}  // namespace e2e
