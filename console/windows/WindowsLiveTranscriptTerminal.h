#pragma once
// Standard output goes elsewhere but the keyboard is a console's: the live screen on the
// console (CONOUT$), and the transcript on standard output, both from the same screen.

#include <windows.h>

#include "console/windows/WindowsScreenTerminal.h"
#include "console/windows/WindowsTranscriptTerminal.h"

namespace console::windows {

class WindowsLiveTranscriptTerminal : public Terminal {
 public:
  WindowsLiveTranscriptTerminal(WindowsInput& input, HANDLE display, HANDLE transcript);

  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override { live_.bell(); }
  void pause(std::chrono::milliseconds duration) override { live_.pause(duration); }
  [[nodiscard]] bool discardsTypeAhead() const override { return live_.discardsTypeAhead(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  WindowsScreenTerminal live_;
  WindowsTranscriptTerminal transcript_;
  const Screen* screen_ = nullptr;
};

}  // namespace console::windows
