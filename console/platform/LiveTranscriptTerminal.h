#pragma once
// Standard output is a file or pipe while the keyboard is a terminal (`numberfreq > report.txt`
// typed at a shell): standard output gets the transcript, byte for byte as without a keyboard,
// and the terminal shows the live screen, so that the user sees what is asked. Both come from
// the same screen.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "console/screen/Terminal.h"

namespace console {

class LiveTranscriptTerminal : public Terminal {
 public:
  LiveTranscriptTerminal(std::unique_ptr<Terminal> live, std::unique_ptr<Terminal> transcript);

  void attach(Screen& screen) override;
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override { live_->bell(); }
  void parkCursor(bool parked) override { live_->parkCursor(parked); }
  void pause(std::chrono::milliseconds duration) override { live_->pause(duration); }
  [[nodiscard]] bool discardsTypeAhead() const override { return live_->discardsTypeAhead(); }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen& screen) override;

 private:
  std::unique_ptr<Terminal> live_;
  std::unique_ptr<Terminal> transcript_;
  const Screen* screen_ = nullptr;
};

}  // namespace console
