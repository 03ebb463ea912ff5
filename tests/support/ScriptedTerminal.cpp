/*
 * Plays scripted key bursts to a program in the order they were queued and keeps the screen it
 * ends on. Both kinds of burst share one queue, so a typed burst at the front holds back those
 * pressed during work behind it. runScripted copies the kept screen into the run once runProgram
 * has returned.
 */
#include "tests/support/ScriptedTerminal.h"

#include <algorithm>

#include "tests/support/RealFileSystem.h"

namespace console::testing {

ScriptedTerminal& ScriptedTerminal::type(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressDuringWork(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), true});
  return *this;
}

void ScriptedTerminal::present(const Screen& screen) {
  (void)screen;
  ++presents_;
}

std::size_t ScriptedTerminal::readInput(std::span<std::uint8_t> buffer,
                                        std::chrono::milliseconds timeout) {
  // A typed burst waits for the program to wait; a finite wait (the Esc timeout, a poll)
  // sees only what was pressed during work.
  if (bursts_.empty()) {
    // A negative timeout waits without limit, which an empty script cannot satisfy, so throwing
    // ends the wait.
    if (timeout.count() < 0) {
      throw InputEnded{};
    }
    return 0;
  }
  Burst& burst = bursts_.front();
  if (!burst.duringWork && timeout.count() >= 0) {
    return 0;
  }
  // A burst longer than the buffer is split: 5 bytes read into 3 leave 2 at the front of the
  // queue.
  const std::size_t count = std::min(buffer.size(), burst.bytes.size());
  std::copy_n(burst.bytes.begin(), count, buffer.begin());
  burst.bytes.erase(0, count);
  if (burst.bytes.empty()) {
    bursts_.pop_front();
  }
  return count;
}

void ScriptedTerminal::finish(const Screen& screen) {
  lastScreen_ = screen;
  lastScreen_.removeObservers();
  finished_ = true;
}

void runScripted(ScriptedRun& run, std::string_view name, const ProgramBody& body) {
  run.status = runProgram(run.terminal, run.audio, realFileSystem(), name, body);
  run.lastScreen = run.terminal.lastScreen();
}

}  // namespace console::testing
