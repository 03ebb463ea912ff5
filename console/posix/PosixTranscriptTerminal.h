#pragma once
// Standard output is not a terminal: it gets the transcript of what a user would have seen, as
// plain text; the bell and waits are silent and instant. Keys come from standard input all the
// same (a keyboard in raw mode, or a script of keys). On a terminal that cannot place the
// cursor, the rows up to the cursor are written before each wait for a key.

#include "console/posix/PosixInput.h"
#include "console/screen/Terminal.h"
#include "console/screen/Transcript.h"

namespace console::posix {

class PosixTranscriptTerminal : public Terminal {
 public:
  PosixTranscriptTerminal(int inputFd, int outputFd, bool showsRowsBeforeWaits = false);
  ~PosixTranscriptTerminal() override;
  PosixTranscriptTerminal(const PosixTranscriptTerminal&) = delete;
  PosixTranscriptTerminal& operator=(const PosixTranscriptTerminal&) = delete;

  void attach(Screen& screen) override {
    screen_ = &screen;
    screen.addObserver(transcript_);
  }
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override {}
  void pause(std::chrono::milliseconds duration) override { (void)duration; }
  [[nodiscard]] bool discardsTypeAhead() const override { return input_.isTerminal(); }
  [[nodiscard]] bool isInteractive() const override { return false; }
  void finish(const Screen& screen) override;

 private:
  void flush();

  PosixInput input_;
  int outputFd_;
  Transcript transcript_;
  const Screen* screen_ = nullptr;
  bool showsRowsBeforeWaits_;
  bool finished_ = false;
};

}  // namespace console::posix
