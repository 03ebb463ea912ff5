#pragma once
// The screen drawn on a real terminal: frames from TerminalRenderer, one write each, with the
// keyboard in raw mode. A terminal smaller than 80x25 shows a request to enlarge it, and drawing
// waits (keys typed meanwhile are kept) until it is large enough or Ctrl-C is pressed.

#include "console/posix/PosixInput.h"
#include "console/screen/Terminal.h"
#include "console/screen/TerminalRenderer.h"

namespace console::posix {

class PosixScreenTerminal : public Terminal {
 public:
  PosixScreenTerminal(int inputFd, int outputFd);
  ~PosixScreenTerminal() override;
  PosixScreenTerminal(const PosixScreenTerminal&) = delete;
  PosixScreenTerminal& operator=(const PosixScreenTerminal&) = delete;

  // The renderer watches the screen for the rows that leave it, for the terminal's scrollback.
  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;
  [[nodiscard]] bool discardsTypeAhead() const override { return input_.isTerminal(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  void draw(const Screen& screen);
  // Redraws the attached screen whole when a signal (resize, continue) asked for it.
  void repaintIfAsked();
  void waitForRoom();

  PosixInput input_;
  int outputFd_;
  TerminalRenderer renderer_;
  const Screen* screen_ = nullptr;
  bool finished_ = false;
  bool askingForRoom_ = false;
  bool roomWaitBroken_ = false;  // Ctrl-C while waiting: the program is on its way out
};

}  // namespace console::posix
