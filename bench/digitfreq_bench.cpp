// DIGITFREQ's report over the largest history a run can ask for (32,767 drawings).

#include <benchmark/benchmark.h>

#include <random>

#include "DigitFreqAnalysis.h"
#include "console/data/DrawingTable.h"

namespace {

// Fills a table with random digits 0 to 9 before timing starts, then times only digitReport on it,
// for three and for four positions. The fixed seed gives repeated runs the same digits, so their
// times can be compared.
void digitReport(benchmark::State& state) {
  const auto positions = static_cast<int>(state.range(0));
  console::DrawingTable table(32767, positions);
  std::mt19937 random(34);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int d = 1; d <= table.drawingCount(); ++d) {
    for (int p = 1; p <= positions; ++p) {
      table.at(d, p) = static_cast<std::int16_t>(digit(random));
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(digitfreq::digitReport(table));
  }
}

BENCHMARK(digitReport)
    ->Name("DigitFreq/report/N32767")
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
