#pragma once
// Key bytes from standard input: a console's key events translated into the bytes a terminal
// sends (KeyEvents), or a pipe or file of keys read in order by a thread of its own (a wait
// on a pipe cannot be bounded otherwise: Wine's pipes do not answer PeekNamedPipe). A console
// that was resized asks for a repaint, as SIGWINCH does on a terminal; `onResize` then runs
// and the wait goes on for what is left of its time.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "console/windows/KeyEvents.h"

namespace console::windows {

class WindowsInput {
 public:
  // `console`: the handle is a console in the keyboard mode (enterKeyboardMode).
  WindowsInput(HANDLE handle, bool console);
  ~WindowsInput();
  WindowsInput(const WindowsInput&) = delete;
  WindowsInput& operator=(const WindowsInput&) = delete;

  [[nodiscard]] bool isConsole() const { return console_; }
  // Up to `buffer.size()` bytes, waiting up to `timeout` for the first (negative: no limit).
  // Throws InputEnded once the input has ended and every byte has been read.
  std::size_t read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                   const std::function<void()>& onResize);
  // Keeps what arrives within `timeout` for later reads, while the program cannot take it.
  void hold(std::chrono::milliseconds timeout);
  // A Ctrl-C waits among the held bytes.
  [[nodiscard]] bool holdsBreak() const;
  [[nodiscard]] bool ended() const;
  // True once since the last call when the console was resized.
  bool takeResize();

 private:
  struct Pipe;
  // Moves what the console or the pipe has into held_, waiting up to `timeout` for something.
  void fetch(std::chrono::milliseconds timeout);
  void fetchConsole(DWORD timeoutMs);

  HANDLE handle_;
  bool console_;
  KeyEvents keys_;
  std::shared_ptr<Pipe> pipe_;  // shared with the reader thread, which may outlive this
  std::string held_;
  bool resized_ = false;
};

}  // namespace console::windows
