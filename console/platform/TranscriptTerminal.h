#pragma once
// Standard output is not a terminal that shows the screen: it gets the transcript of what a user
// would have seen, as plain UTF-8 text; the bell and waits are silent and instant. Keys come from
// standard input all the same (a keyboard, or a script of keys). On a terminal that cannot show
// the screen, the rows up to the cursor are written before each wait for a key. The platform
// gives only the streams (TranscriptStreams).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "console/screen/Terminal.h"
#include "console/screen/Transcript.h"

namespace console {

// A platform's standard input and output as a transcript uses them.
class TranscriptStreams {
 public:
  virtual ~TranscriptStreams() = default;
  virtual std::size_t readKeys(std::span<std::uint8_t> buffer,
                               std::chrono::milliseconds timeout) = 0;
  // Keys typed at a keyboard, not read from a script: type-ahead is discarded before a question.
  [[nodiscard]] virtual bool keysAreTyped() const = 0;
  virtual void write(std::string_view text) = 0;
  // Gives the keyboard back as the program found it.
  virtual void restoreModes() = 0;
};

class TranscriptTerminal : public Terminal {
 public:
  explicit TranscriptTerminal(std::unique_ptr<TranscriptStreams> streams,
                              bool showsRowsBeforeWaits = false);
  ~TranscriptTerminal() override;
  TranscriptTerminal(const TranscriptTerminal&) = delete;
  TranscriptTerminal& operator=(const TranscriptTerminal&) = delete;

  void attach(Screen& screen) override {
    screen_ = &screen;
    screen.addObserver(transcript_);
  }
  void present(const Screen& screen) override;
  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
  void bell() override {}
  void pause(std::chrono::milliseconds duration) override { (void)duration; }
  [[nodiscard]] bool discardsTypeAhead() const override { return streams_->keysAreTyped(); }
  [[nodiscard]] bool isInteractive() const override { return false; }
  void finish(const Screen& screen) override;

 private:
  void flush();

  std::unique_ptr<TranscriptStreams> streams_;
  Transcript transcript_;
  const Screen* screen_ = nullptr;
  bool showsRowsBeforeWaits_;
  bool finished_ = false;
};

}  // namespace console
