#pragma once
// Standard output is a file or pipe while the keyboard is a terminal (`numberfreq > report.txt`
// typed at a shell): standard output gets the transcript, byte for byte as without a keyboard,
// and the controlling terminal shows the live screen, so that the user sees what is asked.

#include "console/posix/PosixScreenTerminal.h"
#include "console/posix/PosixTranscriptTerminal.h"
#include "console/screen/Terminal.h"

namespace console::posix {

class PosixLiveTranscriptTerminal : public Terminal {
 public:
  PosixLiveTranscriptTerminal(int inputFd, int displayFd, int transcriptFd, bool monochrome);

  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override { live_.bell(); }
  void pause(std::chrono::milliseconds duration) override { live_.pause(duration); }
  [[nodiscard]] bool discardsTypeAhead() const override { return live_.discardsTypeAhead(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  PosixScreenTerminal live_;
  PosixTranscriptTerminal transcript_;
  const Screen* screen_ = nullptr;
};

}  // namespace console::posix
