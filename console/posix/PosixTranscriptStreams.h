#pragma once
// A transcript's streams on POSIX: keys from a file descriptor (a keyboard in raw mode, or a
// script of keys), the text to another, and the terminal's modes given back at the end.

#include "console/platform/TranscriptTerminal.h"
#include "console/posix/PosixInput.h"

namespace console::posix {

class PosixTranscriptStreams : public TranscriptStreams {
 public:
  PosixTranscriptStreams(int inputFd, int outputFd) : input_(inputFd), outputFd_(outputFd) {}

  std::size_t readKeys(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
    return input_.read(buffer, timeout, {});
  }
  [[nodiscard]] bool keysAreTyped() const override { return input_.isTerminal(); }
  void write(std::string_view text) override;
  void restoreModes() override;

 private:
  PosixInput input_;
  int outputFd_;
};

}  // namespace console::posix
