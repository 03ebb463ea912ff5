// The five group-skip figures over the largest table (32,767 drawings, 6,553 blocks), with
// check numbers that never come out, so that every figure searches the whole table: once with
// no poll, once polling a real Console (F10 armed, no key waiting) for every drawing or block.

#include <benchmark/benchmark.h>

#include <random>

#include "BenchFiles.h"
#include "CheckNumbers.h"
#include "GroupSkipAnalysis.h"
#include "SilentTerminal.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"
#include "console/dialogue/Console.h"
#include "console/screen/Terminal.h"

namespace {

using groupskip::CheckNumbers;

constexpr std::int16_t kLargestCount = 32767;

struct LargestTables {
  LargestTables() : drawings(kLargestCount, groupskip::kNumbersPerDrawing) {
    std::mt19937 random(49);
    std::uniform_int_distribution<int> number(1, 49);
    for (int i = 1; i <= kLargestCount; ++i) {
      for (int n = 1; n <= groupskip::kNumbersPerDrawing; ++n) {
        drawings.at(i, n) = static_cast<std::int16_t>(number(random));
      }
    }
    blocks = console::groupedFrom(drawings, groupskip::kDrawingsPerBlock);
  }
  console::DrawingTable drawings;
  console::GroupedTable blocks;
};

const LargestTables& tables() {
  static const LargestTables instance;
  return instance;
}

constexpr CheckNumbers kNeverDrawn{50, 51, 52, 53, 54, 55};

template <typename Poll>
int allFiveFigures(const LargestTables& t, Poll poll) {
  int sum = groupskip::fiveBunchStreak(t.blocks, t.blocks.groupCount(), kNeverDrawn, poll);
  for (int size = 1; size <= 4; ++size) {
    sum += groupskip::groupStreak(t.drawings, kLargestCount, kNeverDrawn, size, poll);
  }
  return sum;
}

void groupSkipFiveFiguresNoPoll(benchmark::State& state) {
  const LargestTables& t = tables();
  for (auto _ : state) {
    benchmark::DoNotOptimize(allFiveFigures(t, groupskip::NoPoll{}));
  }
}
BENCHMARK(groupSkipFiveFiguresNoPoll)->Unit(benchmark::kMicrosecond);

void groupSkipFiveFiguresConsolePoll(benchmark::State& state) {
  const LargestTables& t = tables();
  bench::SilentTerminal terminal;
  console::Console console(terminal, bench::files(), "GROUPSKIP");
  console.setHotKey();
  for (auto _ : state) {
    benchmark::DoNotOptimize(allFiveFigures(t, [&console] { console.pollHotKey(); }));
  }
  long polls = 0;
  (void)allFiveFigures(t, [&polls] { ++polls; });
  state.counters["polls per report"] = static_cast<double>(polls);
}
BENCHMARK(groupSkipFiveFiguresConsolePoll)->Unit(benchmark::kMicrosecond);

}  // namespace
