#include "console/posix/ProcessStart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix/PosixOutput.h"

namespace console::posix {

void openMissingStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() gives the lowest free descriptor: this one, as the lower ones are open.
    const int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (placeholder >= 0 && placeholder != fd) ::close(placeholder);
    if (fd == STDOUT_FILENO) loseStandardOutput(EBADF);
  }
}

}  // namespace console::posix
