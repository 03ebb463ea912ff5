#pragma once
// The screen drawn on a console that carries out ECMA-48 sequences: frames from
// TerminalRenderer, one write each, with the keyboard's key events as terminal bytes. A window
// smaller than 80x25 shows a request to enlarge it, and drawing waits (keys typed meanwhile
// are kept) until it is large enough or Ctrl-C is pressed. A resize redraws the screen whole.

#include <windows.h>

#include "console/screen/Terminal.h"
#include "console/screen/TerminalRenderer.h"
#include "console/windows/WindowsInput.h"

namespace console::windows {

class WindowsScreenTerminal : public Terminal {
 public:
  WindowsScreenTerminal(WindowsInput& input, HANDLE output);
  ~WindowsScreenTerminal() override;
  WindowsScreenTerminal(const WindowsScreenTerminal&) = delete;
  WindowsScreenTerminal& operator=(const WindowsScreenTerminal&) = delete;

  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;
  [[nodiscard]] bool discardsTypeAhead() const override { return input_.isConsole(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  void draw(const Screen& screen);
  void repaintIfResized();
  void waitForRoom();

  WindowsInput& input_;
  HANDLE output_;
  TerminalRenderer renderer_;
  const Screen* screen_ = nullptr;
  bool finished_ = false;
  bool askingForRoom_ = false;
  bool roomWaitBroken_ = false;  // Ctrl-C while waiting: the program is on its way out
};

}  // namespace console::windows
