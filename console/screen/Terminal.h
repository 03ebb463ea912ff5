#pragma once
// The platform seam: shows a Screen, delivers input bytes, rings the bell and waits.
// PosixTerminal is the real one; tests use tests/support/ScriptedTerminal.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen/Screen.h"

namespace console {

// Input has ended (standard input not a terminal, or a script ran out) while a key is needed.
struct InputEnded {};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // The screen is watched from the start: a transcript needs the rows that scroll off.
  virtual void attach(Screen& screen) { (void)screen; }
  // Brings the display up to date with the screen (only what changed).
  virtual void present(const Screen& screen) = 0;
  // Reads what input is there into `buffer`, waiting up to `timeout` for the first byte
  // (a negative timeout waits as long as it takes). Returns the count, 0 when nothing came.
  // Throws InputEnded when no input can come any more.
  virtual std::size_t readInput(std::span<std::uint8_t> buffer,
                                std::chrono::milliseconds timeout) = 0;
  virtual void bell() = 0;
  // While a single key is awaited the cursor may stand aside, hidden on the top row: a terminal
  // that shrinks then cuts rows below it instead of pushing screen rows into its history.
  virtual void parkCursor(bool parked) { (void)parked; }
  // A real wait on a terminal; none in a transcript.
  virtual void pause(std::chrono::milliseconds duration) = 0;
  // False when the input is a script of answers: then nothing typed ahead is thrown away.
  [[nodiscard]] virtual bool discardsTypeAhead() const = 0;
  // True when a person watches: tunes sound and waits take time.
  [[nodiscard]] virtual bool isInteractive() const = 0;
  // True when every check point should look for input (scripted tests), instead of at most
  // every few milliseconds.
  [[nodiscard]] virtual bool readsInputOnEveryCheck() const { return false; }
  // The program ends: the last frame stays, the cursor goes below it, the modes are restored.
  virtual void finish(const Screen& screen) = 0;
};

}  // namespace console
