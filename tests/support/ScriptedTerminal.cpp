/*
 * Feeds a program under test from a queue of key bursts instead of a keyboard. The script methods
 * append to the queue and return the terminal for chaining; readInput serves only the front burst,
 * so one that is not yet due holds back those behind it. A negative timeout means the program
 * waits for a key, any other that it only polls. finish keeps a copy of the screen, which
 * runScripted hands on once the program has returned.
 */
#include "tests/support/ScriptedTerminal.h"

#include <algorithm>
#include <utility>

#include "tests/support/RealFileSystem.h"

namespace console::testing {

ScriptedTerminal& ScriptedTerminal::type(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), false, {}, false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressDuringWork(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), true, {}, false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressWhen(std::function<bool(const Screen&)> shown,
                                              std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), true, std::move(shown), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressWhenShown(std::string_view text, std::string_view bytes) {
  // The check runs long after this call, so it owns a copy of the text. Rows are searched one by
  // one: a text split over two rows is not found.
  return pressWhen(
      [wanted = std::string(text)](const Screen& screen) {
        for (int row = 1; row <= kRows; ++row) {
          if (screen.rowText(row).find(wanted) != std::string::npos) return true;
        }
        return false;
      },
      bytes);
}

bool ScriptedTerminal::frontReady(std::chrono::milliseconds timeout) {
  if (bursts_.empty()) return false;
  Burst& burst = bursts_.front();
  const bool waits = timeout.count() < 0;
  if (!burst.duringWork) return waits;
  if (!burst.shown || burst.seen) return true;
  if (screen_ == nullptr || !burst.shown(*screen_)) {
    // The program waits for a key, so what the script waits to see can no longer come.
    if (waits) throw InputEnded{};
    return false;
  }
  // Stays set, so the keys still come at the next check if the text has gone by then.
  burst.seen = true;
  return waits;
}

void ScriptedTerminal::present(const Screen& screen) {
  (void)screen;
  ++presents_;
}

std::size_t ScriptedTerminal::readInput(std::span<std::uint8_t> buffer,
                                        std::chrono::milliseconds timeout) {
  // A typed burst waits for the program to wait; a finite wait (the Esc timeout, a poll)
  // sees only what was pressed during work.
  if (!frontReady(timeout)) {
    if (bursts_.empty() && timeout.count() < 0) {
      throw InputEnded{};
    }
    return 0;
  }
  Burst& burst = bursts_.front();
  const std::size_t count = std::min(buffer.size(), burst.bytes.size());
  std::copy_n(burst.bytes.begin(), count, buffer.begin());
  // What did not fit stays at the front: 5 bytes read through a 2-byte buffer take three calls,
  // giving 2, 2 and 1.
  burst.bytes.erase(0, count);
  if (burst.bytes.empty()) {
    bursts_.pop_front();
  }
  return count;
}

void ScriptedTerminal::finish(const Screen& screen) {
  lastScreen_ = screen;
  // Only the kept copy loses its observers; the program's own screen is const here.
  lastScreen_.removeObservers();
  finished_ = true;
}

void runScripted(ScriptedRun& run, std::string_view name, const ProgramBody& body) {
  run.status = runProgram(run.terminal, run.audio, realFileSystem(), name, body);
  run.lastScreen = run.terminal.lastScreen();
}

}  // namespace console::testing
