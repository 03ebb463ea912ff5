/*
 * Starts a program on the far side of a pseudo-terminal and follows it from the near side. The
 * constructor forks the child, then hands the master end to a PtyListener, whose thread does the
 * reading; the waits here go through readSome, which takes the collected bytes and feeds them to
 * screen_ and output_. So the screen moves on only while a wait runs. eof_ (the output is over)
 * and exited_ (the child is reaped) are set separately, and waitForExit needs both.
 */
#include "PtyHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <utmp.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Rounded up, so that a rest of less than a millisecond still waits instead of spinning with a
// zero timeout; a deadline already past gives zero.
milliseconds left(Clock::time_point deadline) {
  return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(deadline - Clock::now()));
}

// In the terminal's session leader: starts the program as the foreground job, tells its pid
// through `pidPipe`, and ends as the program ended.
[[noreturn]] void runAsForegroundJob(const ChildImage& image, int pidPipe) {
  const pid_t program = fork();
  if (program == 0) {
    // Both sides set the group and the foreground, so that neither order can race.
    setpgid(0, 0);
    // Taking the foreground from a background group raises SIGTTOU, which would stop the program
    // before it starts; the default is back before exec because an ignored signal stays ignored
    // across it.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    image.exec();
  }
  setpgid(program, program);
  tcsetpgrp(STDIN_FILENO, program);
  (void)!write(pidPipe, &program, sizeof program);
  close(pidPipe);
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    // Dying of the same signal lets the harness, which waits for this process and not for the
    // program, see it in termSignal().
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

std::string binary(std::string_view name) { return std::string(SUITE_BIN_DIR "/") += name; }
std::string samplesDir() { return SUITE_SAMPLES_DIR; }

PtyHarness::PtyHarness(std::vector<std::string> argv, const Options& options)
    : screen_(options.rows, options.columns) {
  const ChildImage image(std::move(argv), options.env, options.workDir);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Taken before the fork, while no program can have changed them: modesRestored() compares
  // against these.
  tcgetattr(slave, &initialModes_);
  if (const char* name = ttyname(slave)) slaveName_ = name;
  const std::string& stdoutPath = options.stdoutPath;
  std::array<int, 2> pidPipe{-1, -1};
  // Close-on-exec keeps the pipe out of the program itself.
  if (options.asForegroundJob && pipe2(pidPipe.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    // Makes the child a session leader with the slave as its controlling terminal and as its
    // standard input, output and error; the file for standard output can replace one of them only
    // after this.
    if (login_tty(slave) != 0) _exit(127);
    if (!stdoutPath.empty()) {
      const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(127);
      close(out);
    }
    if (pidPipe[1] >= 0) runAsForegroundJob(image, pidPipe[1]);
    image.exec();
  }
  // While this copy stayed open, the master would not report the end of the output after the
  // program is gone, and eof_ would not be set.
  close(slave);
  listener_ = std::make_unique<PtyListener>(master_, options.rows, options.columns);
  programPid_ = pid_;
  if (pidPipe[1] >= 0) {
    // With this end closed, the read below ends without data if the child dies before it has told
    // the pid, instead of waiting for good.
    close(pidPipe[1]);
    if (read(pidPipe[0], &programPid_, sizeof programPid_) != sizeof programPid_) {
      programPid_ = -1;
    }
    close(pidPipe[0]);
  }
}

PtyHarness::~PtyHarness() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  // Joins the listening thread before the descriptor it polls and reads is closed.
  listener_.reset();
  if (master_ >= 0) close(master_);
}

void PtyHarness::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t written = write(master_, keys.data(), keys.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("writing keys failed");
    }
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtyHarness::readSome(milliseconds timeout) {
  if (eof_) return false;
  const std::string bytes = listener_->take(timeout);
  if (bytes.empty()) {
    // Nothing taken means either a timeout or the end; only the listener can tell which.
    eof_ = listener_->ended();
    return false;
  }
  output_ += bytes;
  screen_.feed(bytes);
  (void)screen_.takeReplies();  // the listener has answered already
  return true;
}

bool PtyHarness::waitFor(const std::function<bool(const VtermScreen&)>& done,
                         milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The condition is looked at before the end and the deadline, so what the last read brought
  // still counts, as does text already on the screen.
  while (!done(screen_)) {
    if (eof_ || Clock::now() >= deadline) return false;
    readSome(left(deadline));
  }
  return true;
}

bool PtyHarness::waitForText(std::string_view text, milliseconds timeout) {
  return waitFor([text](const VtermScreen& screen) { return screen.contains(text); }, timeout);
}

void PtyHarness::settle(milliseconds quiet, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && readSome(std::min(quiet, left(deadline)))) {
  }
}

bool PtyHarness::waitForExit(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!eof_ && Clock::now() < deadline) {
    readSome(left(deadline));
  }
  // The terminal can close a moment before the child can be reaped, hence the short polling. At
  // least one attempt is made even when the output used up the time.
  while (!exited_) {
    reap(false);
    if (exited_ || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return exited_ && eof_;
}

void PtyHarness::reap(bool wait) {
  if (exited_ || pid_ <= 0) return;
  // Without WUNTRACED a stopped child is not reported, so SIGTSTP does not pass for an end.
  if (waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_) exited_ = true;
}

bool PtyHarness::waitForModes(bool restored, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (modesRestored() != restored) {
    if (Clock::now() >= deadline) return false;
    // A change of modes sends no bytes, so the modes are looked at again every 2 ms at most, while
    // reading keeps the program from blocking on its output.
    if (!readSome(milliseconds(2)) && eof_) return modesRestored() == restored;
  }
  return true;
}

void PtyHarness::signal(int sig) {
  // The guard matters: kill with pid -1 would signal every process this user may signal.
  if (programPid_ > 0) kill(programPid_, sig);
}

void PtyHarness::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // Both emulators get the new size before the ioctl raises SIGWINCH, so the program's redraw
  // meets them already resized.
  screen_.resize(rows, columns);
  listener_->resize(rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyHarness::holdOutput(bool held) {
  // O_NOCTTY keeps the test process from gaining this terminal as its controlling one.
  const int slave = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) throw std::runtime_error("opening the terminal failed");
  tcflow(slave, held ? TCOOFF : TCOON);
  close(slave);
}

void PtyHarness::shellWrites(std::string_view text) {
  const int slave = open(slaveName_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) throw std::runtime_error("opening the terminal failed");
  const bool written = write(slave, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(slave);
  if (!written) throw std::runtime_error("writing as the shell failed");
}

int PtyHarness::exitCode() const {
  return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int PtyHarness::termSignal() const {
  return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

termios PtyHarness::modes() const {
  // On Linux the master end reports the modes of the terminal the program used.
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

bool PtyHarness::modesRestored() const {
  const termios now = modes();
  const termios& before = initialModes_;
  // The flag words are compared whole; of the control characters only VMIN and VTIME, which govern
  // reads without line editing, are looked at.
  return now.c_iflag == before.c_iflag && now.c_oflag == before.c_oflag &&
         now.c_cflag == before.c_cflag && now.c_lflag == before.c_lflag &&
         now.c_cc[VMIN] == before.c_cc[VMIN] && now.c_cc[VTIME] == before.c_cc[VTIME];
}

}  // namespace e2e
