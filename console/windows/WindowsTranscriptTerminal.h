#pragma once
// Standard output is not a console that shows the screen: it gets the transcript of what a
// user would have seen, as plain UTF-8 text; the bell and waits are silent and instant. Keys
// come from standard input all the same (the console's keyboard, or a script of keys). On a
// console that refuses the screen's sequences, the rows up to the cursor are written before
// each wait for a key.

#include <windows.h>

#include "console/screen/Terminal.h"
#include "console/screen/Transcript.h"
#include "console/windows/WindowsInput.h"

namespace console::windows {

class WindowsTranscriptTerminal : public Terminal {
 public:
  WindowsTranscriptTerminal(WindowsInput& input, HANDLE output, bool showsRowsBeforeWaits = false);
  ~WindowsTranscriptTerminal() override;
  WindowsTranscriptTerminal(const WindowsTranscriptTerminal&) = delete;
  WindowsTranscriptTerminal& operator=(const WindowsTranscriptTerminal&) = delete;

  void attach(Screen& screen) override {
    screen_ = &screen;
    screen.addObserver(transcript_);
  }
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override {}
  void pause(std::chrono::milliseconds duration) override { (void)duration; }
  [[nodiscard]] bool discardsTypeAhead() const override { return input_.isConsole(); }
  [[nodiscard]] bool isInteractive() const override { return false; }
  void finish(const Screen& screen) override;

 private:
  void flush();

  WindowsInput& input_;
  HANDLE output_;
  Transcript transcript_;
  const Screen* screen_ = nullptr;
  bool showsRowsBeforeWaits_;
  bool finished_ = false;
};

}  // namespace console::windows
