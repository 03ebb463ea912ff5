#pragma once
// A transcript's streams on Windows: keys from standard input (the console's keyboard, or a
// script of keys), the text as UTF-8 to a handle, and the console's modes given back at the end.

#include <windows.h>

#include "console/platform/TranscriptTerminal.h"
#include "console/windows/WindowsInput.h"

namespace console::windows {

class WindowsTranscriptStreams : public TranscriptStreams {
 public:
  WindowsTranscriptStreams(WindowsInput& input, HANDLE output) : input_(input), output_(output) {}

  std::size_t readKeys(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
    return input_.read(buffer, timeout, {});
  }
  [[nodiscard]] bool keysAreTyped() const override { return input_.isConsole(); }
  void write(std::string_view text) override;
  void restoreModes() override;

 private:
  WindowsInput& input_;
  HANDLE output_;
};

}  // namespace console::windows
