/*
 * Runs a child on three pipes instead of a terminal: it forks, feeds the input and gathers the
 * outputs in one poll loop, then reaps the child and reports how it ended. A descriptor set to -1
 * marks an end already closed, which poll skips.
 */
#include "PipeRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "ChildProcess.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

void makePipe(std::array<int, 2>& ends) {
  // Close-on-exec drops the child's spare copies at exec; a leftover write end of its own input
  // would hide the end of input from it. The copies dup2 makes do not carry the flag.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

}  // namespace

PipeResult runWithPipes(std::vector<std::string> argv, std::string_view input,
                        const PipeOptions& options) {
  signal(SIGPIPE, SIG_IGN);  // a program may end before it has read all of its input
  const ChildImage image(std::move(argv), options.env, options.workDir);
  std::array<int, 2> in{}, out{}, err{};
  makePipe(in);
  makePipe(out);
  makePipe(err);
  int openOutputs = 2;
  if (options.outputUnread) {
    close(out[0]);
    out[0] = -1;
    --openOutputs;
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setsid();  // no controlling terminal: nothing here is a terminal
    if (dup2(in[0], STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 ||
        dup2(err[1], STDERR_FILENO) < 0) {
      _exit(127);
    }
    image.exec();
  }
  close(in[0]);
  // With a write end still held here, the reads below would never reach end of file.
  close(out[1]);
  close(err[1]);
  // poll promises only some room: a blocking write of a long input could stall with the outputs
  // unread.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  if (input.empty()) {
    close(in[1]);
    in[1] = -1;
  }

  // Written and read together: a program that answers while the input is still going in must
  // not block on a full pipe.
  PipeResult result;
  const auto deadline = Clock::now() + options.timeout;
  while (openOutputs > 0 && Clock::now() < deadline) {
    std::array<pollfd, 3> watched = {pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0},
                                     pollfd{in[1], POLLOUT, 0}};
    // Rounded up: 0.4 ms left waits 1 ms instead of spinning on a zero timeout.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (poll(watched.data(), in[1] >= 0 ? 3 : 2, static_cast<int>(wait.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP can come without POLLIN once the pipe is empty; read then gives 0 and this end is
      // closed.
      if ((watched[i].revents & (POLLIN | POLLHUP)) == 0 || watched[i].fd < 0) continue;
      std::array<char, 4096> buffer{};
      const ssize_t count = read(watched[i].fd, buffer.data(), buffer.size());
      if (count > 0) {
        (i == 0 ? result.output : result.errors)
            .append(buffer.data(), static_cast<std::size_t>(count));
      } else {
        close(watched[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --openOutputs;
      }
    }
    if (in[1] >= 0 && (watched[2].revents & (POLLOUT | POLLERR)) != 0) {
      const ssize_t written = write(in[1], input.data(), input.size());
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      // EAGAIN keeps the rest for the next round; another error, such as EPIPE when the program
      // has stopped reading, gives up the input.
      if (input.empty() || (written < 0 && errno != EAGAIN)) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  for (int fd : {in[1], out[0], err[0]}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  // The kill comes before waitpid, which would otherwise wait for as long as the program runs.
  if (openOutputs > 0) kill(pid, SIGKILL);  // out of time
  waitpid(pid, &status, 0);
  result.finished = openOutputs == 0;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.termSignal = WTERMSIG(status);
  return result;
}

}  // namespace e2e
