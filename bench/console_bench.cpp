// The hot-key check point: its cost when no key waits, and how soon an F10 pressed during a
// long computation takes effect. The renderer on a long report: the terminal bytes against
// the text of the rows sent (every row scrolled into the history, and the last screen).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "BenchFiles.h"
#include "SilentTerminal.h"
#include "console/dialogue/Console.h"
#include "console/screen/TerminalRenderer.h"
#include "console/screen/Transcript.h"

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
  console::Console console(terminal, bench::files(), "BENCH");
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
    console::Console console(terminal, bench::files(), "BENCH");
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

// Tells both the renderer and a transcript what leaves the screen.
class BothWatch : public console::ScreenObserver {
 public:
  BothWatch(console::TerminalRenderer& renderer, console::Transcript& transcript)
      : renderer_(renderer), transcript_(transcript) {}
  void rowScrolledOff(const console::Row& row) override {
    renderer_.rowScrolledOff(row);
    transcript_.rowScrolledOff(row);
  }
  void aboutToClear(const console::Screen& screen) override {
    renderer_.aboutToClear(screen);
    transcript_.aboutToClear(screen);
  }

 private:
  console::TerminalRenderer& renderer_;
  console::Transcript& transcript_;
};

// A 32,767-line report with a bullet, numbers and a marked heading, a frame every
// `state.range(0)` lines (a frame at most every 16 ms coalesces hundreds of lines).
void rendererBytesPerTextOfALongReport(benchmark::State& state) {
  const auto linesPerFrame = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  std::size_t text = 0;
  for (auto _ : state) {
    console::Screen screen;
    console::TerminalRenderer renderer;
    renderer.setTerminalSize(40, 80);
    console::Transcript transcript;
    BothWatch watch(renderer, transcript);
    screen.addObserver(watch);
    bytes = renderer.frame(screen).size();
    screen.setColors(console::kMarked);
    screen.printText("    Lotto    Total    Most drawn  Hits most", console::PrintEnd::Stay);
    screen.setColors(console::kNormal);
    screen.newLine();
    for (int line = 1; line <= 32767; ++line) {
      screen.printText(" \xF9", console::PrintEnd::Stay);
      screen.printNumber(static_cast<std::int16_t>(line), console::PrintEnd::Stay);
      screen.tabTo(14);
      screen.printNumber(static_cast<std::int16_t>(line * 7 % 5000), console::PrintEnd::Stay);
      screen.tabTo(24);
      screen.printNumber(static_cast<std::int16_t>(line * 13 % 32767), console::PrintEnd::Stay);
      screen.tabTo(36);
      screen.printNumber(static_cast<std::int16_t>(line % 97), console::PrintEnd::NewLine);
      if (line % linesPerFrame == 0) bytes += renderer.frame(screen).size();
    }
    bytes += renderer.frame(screen).size();
    transcript.appendScreen(screen);
    text = transcript.takeText().size();
  }
  state.counters["terminal bytes"] = static_cast<double>(bytes);
  state.counters["text bytes"] = static_cast<double>(text);
  state.counters["bytes per text byte"] = static_cast<double>(bytes) / static_cast<double>(text);
}
BENCHMARK(rendererBytesPerTextOfALongReport)
    ->Arg(1)
    ->Arg(24)
    ->Arg(500)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);

}  // namespace
