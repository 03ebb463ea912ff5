/*
 * Bytes go out through a write loop, and the first error on standard output stays in one
 * process-wide value that later writes check before they start.
 */
#include "console/posix/PosixOutput.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace console::posix {
namespace {

int outputLoss = 0;

}  // namespace

int standardOutputLoss() { return outputLoss; }

void loseStandardOutput(int error) {
  if (outputLoss == 0) outputLoss = error;
}

bool writeAll(int fd, std::string_view bytes) {
  if (fd == STDOUT_FILENO && outputLoss != 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A full non-blocking descriptor: sleep until it has room, however long, instead of
        // spinning on write.
        pollfd writable{fd, POLLOUT, 0};
        (void)::poll(&writable, 1, -1);
        continue;
      }
      if (fd == STDOUT_FILENO) loseStandardOutput(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<WindowSize> windowSize(int fd) {
  winsize size{};
  // Zero rows or columns count as no answer; passed on, they would look like a window too small.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return WindowSize{size.ws_row, size.ws_col};
}

}  // namespace console::posix
