// NUMBERFREQ's report over the largest history a run can ask for (32,767 drawings): the
// analysis alone, with and without the F10 poll at every drawing tested.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "NumberFreqAnalysis.h"
#include "console/Console.h"
#include "console/DrawingTable.h"

namespace {

constexpr std::int16_t kMaxDrawings = 32767;

// Six distinct numbers of 1 to G per drawing (values repeat when G is below 6).
console::DrawingTable history(std::int16_t drawingCount, std::int16_t gameSize) {
  console::DrawingTable table(drawingCount, 6);
  std::mt19937 random(49);
  std::uniform_int_distribution<int> number(1, gameSize);
  for (int d = 1; d <= drawingCount; ++d) {
    for (int p = 1; p <= 6; ++p) {
      std::int16_t value = 0;
      do {
        value = static_cast<std::int16_t>(number(random));
      } while (gameSize >= 6 && std::count(&table.at(d, 1), &table.at(d, 1) + (p - 1), value) > 0);
      table.at(d, p) = value;
    }
  }
  return table;
}

// A terminal where nothing is ever pressed: the console's check points run as in a real run.
class QuietTerminal : public console::Terminal {
 public:
  void present(const console::Screen&) override {}
  std::size_t readInput(std::span<std::uint8_t>, std::chrono::milliseconds) override { return 0; }
  void bell() override {}
  void pause(std::chrono::milliseconds) override {}
  [[nodiscard]] bool discardsTypeAhead() const override { return true; }
  [[nodiscard]] bool isInteractive() const override { return false; }
  void finish(const console::Screen&) override {}
};

template <typename Poll>
void report(const console::DrawingTable& table, std::int16_t gameSize, Poll poll) {
  numberfreq::PairingCounter counter(table, gameSize, poll);
  for (int n = 1; n <= gameSize; ++n) {
    benchmark::DoNotOptimize(counter.line(static_cast<std::int16_t>(n), poll));
  }
}

void numberReport(benchmark::State& state) {
  const auto gameSize = static_cast<std::int16_t>(state.range(0));
  const auto table = history(kMaxDrawings, gameSize);
  for (auto _ : state) {
    report(table, gameSize, numberfreq::NoPoll{});
  }
}

void numberReportPollingF10(benchmark::State& state) {
  const auto gameSize = static_cast<std::int16_t>(state.range(0));
  const auto table = history(kMaxDrawings, gameSize);
  QuietTerminal terminal;
  console::Console console(terminal, "NUMBERFREQ");
  console.setHotKey();
  for (auto _ : state) {
    report(table, gameSize, [&] { console.pollHotKey(); });
  }
}

BENCHMARK(numberReport)
    ->Name("NumberFreq/report/N32767")
    ->Arg(49)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(numberReportPollingF10)
    ->Name("NumberFreq/reportPollingF10/N32767")
    ->Arg(49)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);

}  // namespace
