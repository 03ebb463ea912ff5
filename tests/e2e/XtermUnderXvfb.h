#pragma once
// A real xterm on a private virtual X display, for tests of what a desktop terminal's own
// history holds. Keys are sent with xdotool; the history (saved lines, then the screen) is read
// with xterm's print-everything action, bound to F12, its printer command writing a file.
//
//   e2e::XtermUnderXvfb xterm({"/bin/sh", "-c", "seq 1 40; \"$0\"", e2e::binary("numberfreq")},
//                             {.workDir = e2e::samplesDir()});
//   if (!xterm.running()) GTEST_SKIP() << xterm.whyNot();
//   ASSERT_TRUE(xterm.waitForText("game (40, 44, 45, 49, 52...)  ?"));
//   xterm.type("49\r");
//   const std::string history = xterm.history();
//
// The display is a free one the server picks, or SUITE_XVFB_DISPLAY's number. Every wait is
// bounded; the destructor ends xterm and the X server by their process ids.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempDir.h"

namespace e2e {

class XtermUnderXvfb {
 public:
  struct Options {
    std::string workDir{};
    std::vector<std::string> env{};  // extra NAME=value entries for xterm and its command
    int rows = 25;
    int columns = 80;
  };

  XtermUnderXvfb(const std::vector<std::string>& command, const Options& options);
  ~XtermUnderXvfb();
  XtermUnderXvfb(const XtermUnderXvfb&) = delete;
  XtermUnderXvfb& operator=(const XtermUnderXvfb&) = delete;

  [[nodiscard]] bool running() const { return !window_.empty(); }
  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // A folder that lives as long as the terminal, for the command's own files.
  [[nodiscard]] const console::testing::TempDir& folder() const { return folder_; }

  // Types text into the window ("\r" for Enter).
  void type(std::string_view text) const;
  // Resizes the window to a size in character cells.
  void resize(int columns, int rows) const;
  // Everything xterm holds, one line per row, oldest first; empty when it could not be read.
  [[nodiscard]] std::string history() const;
  [[nodiscard]] bool waitForText(
      std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until the history read whole satisfies `done`.
  [[nodiscard]] bool waitForHistory(
      const std::function<bool(const std::string&)>& done,
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  [[nodiscard]] std::vector<std::string> env() const;
  // Runs an X client to its end; its standard output.
  [[nodiscard]] std::string runClient(const std::vector<std::string>& argv) const;

  console::testing::TempDir folder_;
  std::string display_;
  std::vector<std::string> extraEnv_;
  pid_t server_ = -1;
  pid_t xterm_ = -1;
  std::string window_;
  std::string whyNot_;
};

}  // namespace e2e
