// A whole four-digit report (every figure) over the largest table, 32,767 drawings, with a
// combination that never comes out, so that every search runs to the end of its table.
// Also the three-digit report, for comparison.

#include <benchmark/benchmark.h>

#include <random>

#include "DigitSpanAnalysis.h"
#include "DigitTables.h"

namespace {

using digitspan::DigitTables;

// Times the four-digit and three-digit range searches on tables that largestTables builds once per
// benchmark call, outside the timed loop. The four-digit benchmark then checks two of the
// resulting figures, so a search that ended early is reported as an error instead of passing for a
// fast result.
constexpr std::int16_t kLargestCount = 32767;

DigitTables largestTables(int digitCount) {
  DigitTables tables;
  tables.drawings = console::DrawingTable(kLargestCount, digitCount);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 1; i <= kLargestCount; ++i) {
    for (int p = 1; p <= digitCount; ++p) {
      tables.drawings.at(i, p) = static_cast<std::int16_t>(digit(random));
    }
  }
  // Both groupings are made from the drawings, so they must come after the loop that fills them.
  tables.triples = console::groupedFrom(tables.drawings, digitspan::kTripleMembers);
  tables.pairs = console::groupedFrom(tables.drawings, digitspan::kPairMembers);
  return tables;
}

void fourDigitReportNeverMatching(benchmark::State& state) {
  const DigitTables tables = largestTables(4);
  // The tables hold only digits 0 to 9, so 10 to 13 can match in no position.
  const digitspan::DigitCombination never{10, 11, 12, 13};
  for (auto _ : state) {
    auto ranges = digitspan::fourDigitRanges(tables, never);
    benchmark::DoNotOptimize(ranges);
  }
  const auto ranges = digitspan::fourDigitRanges(tables, never);
  // A full search gives 32767 for the total but 32766, one less, for the triple synchronism; both
  // expected values depend on kLargestCount.
  if (ranges.total != kLargestCount || ranges.tripleSynchronism != 32766) {
    state.SkipWithError("a search stopped before the end of its table");
  }
}
BENCHMARK(fourDigitReportNeverMatching)
    ->Name("DigitSpan/fourDigitReport/N32767/neverMatching")
    ->Unit(benchmark::kMillisecond);

void threeDigitReportNeverMatching(benchmark::State& state) {
  const DigitTables tables = largestTables(3);
  const digitspan::DigitCombination never{10, 11, 12};
  for (auto _ : state) {
    auto ranges = digitspan::threeDigitRanges(tables, never);
    benchmark::DoNotOptimize(ranges);
  }
}
BENCHMARK(threeDigitReportNeverMatching)
    ->Name("DigitSpan/threeDigitReport/N32767/neverMatching")
    ->Unit(benchmark::kMillisecond);

}  // namespace
