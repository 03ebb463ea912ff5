#pragma once
// The screen in a web page: the renderer's frames written to the page's xterm.js terminal, its
// keys read back as the bytes a terminal sends, for the same KeyDecoder. The page runs on the
// one thread the program runs on, so every wait gives the page its turn (through Asyncify):
// a read with a timeout, a pause, and a look for keys during work at most every few
// milliseconds, so that keys typed meanwhile arrive, frames are painted and F10 stops a report.

#include "console/screen/Terminal.h"
#include "console/screen/TerminalRenderer.h"

namespace console::web {

class WebTerminal : public Terminal {
 public:
  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;
  [[nodiscard]] bool discardsTypeAhead() const override { return true; }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  TerminalRenderer renderer_;
  std::chrono::steady_clock::time_point lastYield_{};
  bool finished_ = false;
};

}  // namespace console::web
