#pragma once
// Runs a program in a pseudo-terminal and shows its output through a terminal emulator, for
// end-to-end tests of what the user sees and of the terminal's state afterwards.
//
//   e2e::PtyHarness run({e2e::binary("groupskip")}, {.rows = 26, .workDir = e2e::samplesDir()});
//   ASSERT_TRUE(run.waitForText("file name", 3s)) << run.screen().text();
//   run.type("DATA6\r");
//   EXPECT_EQ(run.screen().rowText(1), "╔═══...");
//   EXPECT_EQ(run.screen().cell(5, 10).background, 7);   // effective colours
//   run.type(e2e::kF10);
//   ASSERT_TRUE(run.waitForExit(3s));
//   EXPECT_EQ(run.exitCode(), 0);
//   EXPECT_TRUE(run.modesRestored());                      // echo and line editing are back
//
// Every wait is bounded; the destructor kills a child that is still running. The program sees
// TERM=xterm-256color, and its requests to the terminal are answered at once, as a real
// terminal does (PtyListener). Keys are bytes as a terminal sends them: "\r" for Enter, "\x03" for
// Ctrl-C, kF10 for F10. waitForText matches within a row, trailing blanks included ("? ").
// With 26 rows or more the program's last screen stays whole after its farewell new line.
// For runs with piped input and output (the transcript) see PipeRun.h.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PtyListener.h"
#include "VtermScreen.h"
#include "tests/support/KeyBytes.h"

namespace e2e {

using console::testing::kCtrlC;
using console::testing::kEnter;
using console::testing::kF10;

// A built program of the suite (or of these tests), by name.
std::string binary(std::string_view name);
// The folder of sample data files.
std::string samplesDir();

class PtyHarness {
 public:
  struct Options {
    int rows = 26;
    int columns = 80;
    std::string workDir{};           // empty: the test's own
    std::vector<std::string> env{};  // extra NAME=value entries
    std::string stdoutPath{};        // when set, standard output goes to this file instead
    // Runs the program as a shell's foreground job: its own process group, so that SIGTSTP
    // stops it (a session leader's group is orphaned, and the kernel never stops it).
    bool asForegroundJob = false;
  };

  // Starts argv[0] (a path) with the rest as its arguments.
  PtyHarness(std::vector<std::string> argv, const Options& options);
  explicit PtyHarness(std::vector<std::string> argv) : PtyHarness(std::move(argv), Options{}) {}
  ~PtyHarness();
  PtyHarness(const PtyHarness&) = delete;
  PtyHarness& operator=(const PtyHarness&) = delete;

  void type(std::string_view keys);
  // Reads output until `done` holds (true) or the time is up (false).
  bool waitFor(const std::function<bool(const VtermScreen&)>& done,
               std::chrono::milliseconds timeout);
  // The default waits are generous for slow, loaded machines: a wait that succeeds returns at once.
  bool waitForText(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Reads whatever output comes within `quiet` of the last byte (at most `timeout` in all).
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
              std::chrono::milliseconds timeout = std::chrono::seconds(2));
  // Reads output until the terminal's modes are (true) or are not (false) as before the start.
  bool waitForModes(bool restored, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads until the program has ended and its output is all in; false on timeout.
  bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Sends a signal to the program.
  void signal(int sig);
  // Changes the window size (the program gets SIGWINCH).
  void resize(int rows, int columns);
  // Holds the program's output back (as flow control does), so that its writes to the terminal
  // block until it is let go again.
  void holdOutput(bool held);
  // Writes to the terminal as a shell does while the program is stopped ("\n" ends a line).
  void shellWrites(std::string_view text);

  [[nodiscard]] const VtermScreen& screen() const { return screen_; }
  // Every byte the program wrote to the terminal.
  [[nodiscard]] const std::string& output() const { return output_; }
  [[nodiscard]] bool exited() const { return exited_; }
  // The exit status, or -1 when the program did not exit normally.
  [[nodiscard]] int exitCode() const;
  // The signal that ended the program, or 0.
  [[nodiscard]] int termSignal() const;
  // The terminal's modes now, and as they were before the program started.
  [[nodiscard]] termios modes() const;
  [[nodiscard]] const termios& initialModes() const { return initialModes_; }
  // Echo, line editing, signal keys and CR-to-NL mapping as before the program started.
  [[nodiscard]] bool modesRestored() const;
  [[nodiscard]] pid_t pid() const { return programPid_; }

 private:
  // Feeds what arrives within `timeout`; false when nothing came.
  bool readSome(std::chrono::milliseconds timeout);
  void reap(bool wait);

  VtermScreen screen_;
  int master_ = -1;
  std::unique_ptr<PtyListener> listener_;
  std::string slaveName_;
  pid_t pid_ = -1;         // the child this process waits for
  pid_t programPid_ = -1;  // the program (the same, unless it runs as a foreground job)
  termios initialModes_{};
  std::string output_;
  bool eof_ = false;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace e2e
