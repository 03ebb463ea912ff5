/*
 * Starts an X server on a virtual display, opens an xterm on it and drives that window through
 * short-lived xdotool processes. The constructor's order matters: the number the server reports
 * becomes display_, env() builds DISPLAY from it, and the search for the window needs both.
 * window_ is filled last, so a non-empty value means the whole chain came up. Results come back
 * two ways: through a pipe for what a client prints, and through a file in folder_ for xterm's
 * history.
 */
#include "XtermUnderXvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ChildProcess.h"
#include "SoundServer.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Starts `argv` with its standard error (and, unless `output` is given, its standard output)
// on /dev/null.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& workDir, int output = -1, int keepOpen = -1) {
  // Built before the fork, so the child has only descriptor calls left to make before its exec.
  const ChildImage image(argv, env, workDir);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    // A copy made by dup2 has no close-on-exec flag, so a pipe end opened with O_CLOEXEC still
    // reaches the program as its standard output.
    dup2(output >= 0 ? output : null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Clears close-on-exec: this descriptor must reach the program under its own number, which the
    // server gets as text after -displayfd.
    if (keepOpen >= 0) fcntl(keepOpen, F_SETFD, 0);
    image.exec();
  }
  return pid;
}

// Reads what `fd` gives within `timeout`, until its end.
std::string readAll(int fd, std::chrono::milliseconds timeout) {
  std::string text;
  // One deadline covers all the reads, so slow output cannot extend it. Text that came before a
  // timeout is still returned.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd readable{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    std::array<char, 256> buffer{};
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return text;
}

// Asks with SIGTERM, polls for about 2 s (200 tries of 10 ms), then kills. Both ways reap the
// child. A pid of -1, never started, is ignored; kill would take it as every process it may
// signal.
void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int tries = 0; tries < 200; ++tries) {
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// A display asked for by SUITE_XVFB_DISPLAY, or none: the server then takes a free one.
std::string chosenDisplay() {
  const char* chosen = std::getenv("SUITE_XVFB_DISPLAY");
  return chosen != nullptr && *chosen != '\0' ? std::string(":") + chosen : "";
}

}  // namespace

XtermUnderXvfb::XtermUnderXvfb(const std::vector<std::string>& command, const Options& options)
    : display_(chosenDisplay()), extraEnv_(options.env) {
  const std::string xvfb = commandPath("Xvfb");
  const std::string xterm = commandPath("xterm");
  if (xvfb.empty() || xterm.empty() || commandPath("xdotool").empty()) {
    whyNot_ = "SKIPPED: Xvfb, xterm or xdotool is not installed (scripts/deps test)";
    return;
  }
  // The server writes its display number to `ready` once it takes clients.
  std::array<int, 2> ready{-1, -1};
  if (pipe2(ready.data(), O_CLOEXEC) != 0) return;
  std::vector<std::string> server = {xvfb};
  if (!display_.empty()) server.push_back(display_);
  server.insert(server.end(), {"-screen", "0", "1024x768x24", "-nolisten", "tcp", "-displayfd",
                               std::to_string(ready[1])});
  server_ = start(server, {}, {}, -1, ready[1]);
  // The parent's copy has to go, or the pipe would not reach its end and readAll would wait out
  // its 5 s.
  close(ready[1]);
  std::string number = readAll(ready[0], 5s);
  close(ready[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    whyNot_ = "SKIPPED: Xvfb could not start" + (display_.empty() ? "" : " on display " + display_);
    return;
  }
  // Replaces a requested display too: "99\n" from the server, trimmed above, gives ":99".
  display_ = ":" + number;
  const std::string name = "suitexterm" + std::to_string(getpid());
  const std::string print = folder_.file("print");
  // -hold keeps the window after the command ends, so its history can still be read.
  // allowSendEvents is needed because xdotool sends keys to a given window as synthetic events,
  // which xterm ignores by default.
  std::vector<std::string> argv = {
      xterm, "-name", name, "-geometry",
      std::to_string(options.columns) + "x" + std::to_string(options.rows) + "+0+0", "-u8", "-sl",
      "20000", "-hold", "-xrm",
      // Written whole, then renamed: a reader never sees half of it.
      "XTerm*printerCommand: cat > " + print + ".part && mv " + print + ".part " + print, "-xrm",
      "XTerm*printAttributes: 0", "-xrm", "XTerm*allowSendEvents: true", "-xrm",
      "XTerm*VT100.translations: #override <Key>F12: print-everything()", "-e"};
  // The command goes last: xterm takes everything after -e as the program and its arguments.
  argv.insert(argv.end(), command.begin(), command.end());
  xterm_ = start(argv, env(), options.workDir);
  for (const auto deadline = Clock::now() + 10s; window_.empty() && Clock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
    const std::string found = runClient({commandPath("xdotool"), "search", "--classname", name});
    window_ = found.substr(0, found.find('\n'));
  }
  if (window_.empty()) whyNot_ = "SKIPPED: xterm did not start on display " + display_;
}

// xterm goes first, while its display still exists. folder_ outlives both, as members are
// destroyed after this body.
XtermUnderXvfb::~XtermUnderXvfb() {
  stop(xterm_);
  stop(server_);
}

std::vector<std::string> XtermUnderXvfb::env() const {
  std::vector<std::string> all = {"DISPLAY=" + display_};
  all.insert(all.end(), extraEnv_.begin(), extraEnv_.end());
  return all;
}

std::string XtermUnderXvfb::runClient(const std::vector<std::string>& argv) const {
  std::array<int, 2> output{-1, -1};
  if (pipe2(output.data(), O_CLOEXEC) != 0) return {};
  const pid_t pid = start(argv, env(), {}, output[1]);
  close(output[1]);
  std::string text = readAll(output[0], 10s);
  close(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

void XtermUnderXvfb::type(std::string_view text) const {
  (void)runClient({commandPath("xdotool"), "type", "--window", window_, "--delay", "5", "--",
                   std::string(text)});
}

// Columns come first here, unlike VtermScreen::resize. --usehints makes xdotool count in character
// cells instead of pixels.
void XtermUnderXvfb::resize(int columns, int rows) const {
  (void)runClient({commandPath("xdotool"), "windowsize", "--usehints", window_,
                   std::to_string(columns), std::to_string(rows)});
}

std::string XtermUnderXvfb::history() const {
  const std::string print = folder_.file("print");
  // The old print must go before the key is sent, since the file's existence is the sign that the
  // new one is complete.
  std::filesystem::remove(print);
  (void)runClient({commandPath("xdotool"), "key", "--window", window_, "F12"});
  for (const auto deadline = Clock::now() + 5s; Clock::now() < deadline;) {
    if (std::filesystem::exists(print)) return folder_.read("print");
    std::this_thread::sleep_for(20ms);
  }
  return {};
}

bool XtermUnderXvfb::waitForText(std::string_view text, std::chrono::milliseconds timeout) const {
  return waitForHistory(
      [text](const std::string& history) { return history.find(text) != std::string::npos; },
      timeout);
}

// The deadline is checked between reads, so a history() already begun may run past it. A zero
// timeout returns false without reading.
bool XtermUnderXvfb::waitForHistory(const std::function<bool(const std::string&)>& done,
                                    std::chrono::milliseconds timeout) const {
  for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline;) {
    if (done(history())) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

}  // namespace e2e
