// The hot-key check point: its cost when no key waits, and how soon an F10 pressed during a
// long computation takes effect.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "SilentTerminal.h"
#include "console/Console.h"

namespace {

using Clock = std::chrono::steady_clock;

// The keyboard stays silent until `pressAt`, then delivers F10 once.
class F10LaterTerminal : public bench::SilentTerminal {
 public:
  Clock::time_point pressAt = Clock::time_point::max();
  long reads = 0;

  std::size_t readInput(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override {
    ++reads;
    if (Clock::now() < pressAt) {
      return 0;
    }
    pressAt = Clock::time_point::max();
    constexpr std::string_view kF10 = "\x1b[21~";
    std::copy(kF10.begin(), kF10.end(), buffer.begin());
    return kF10.size();
  }
};

void pollHotKeyWithNoKeyWaiting(benchmark::State& state) {
  F10LaterTerminal terminal;
  console::Console console(terminal, "BENCH");
  console.setHotKey();
  for (auto _ : state) {
    console.pollHotKey();
  }
  state.counters["polls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["terminal reads"] = static_cast<double>(terminal.reads);
}
BENCHMARK(pollHotKeyWithNoKeyWaiting);

// A long computation polling once per step; F10 is "pressed" 5 ms in. The counter is the time
// from the press to the hot key taking effect.
void hotKeyLatencyDuringComputation(benchmark::State& state) {
  double worstMs = 0;
  for (auto _ : state) {
    F10LaterTerminal terminal;
    console::Console console(terminal, "BENCH");
    console.setHotKey();
    terminal.pressAt = Clock::now() + std::chrono::milliseconds(5);
    const auto pressedAt = terminal.pressAt;
    volatile unsigned work = 0;
    try {
      for (;;) {
        work = work + 1;
        console.pollHotKey();
      }
    } catch (const console::HotKeyPressed&) {
      const std::chrono::duration<double, std::milli> latency = Clock::now() - pressedAt;
      worstMs = std::max(worstMs, latency.count());
    }
  }
  state.counters["worst latency ms"] = worstMs;
}
BENCHMARK(hotKeyLatencyDuringComputation)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
