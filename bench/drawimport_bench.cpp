// Importing a results file of 32,767 drawings as a site publishes it (a quoted header, a draw
// number, ISO dates, a bonus column, oldest first), and writing its data file. The whole
// process against `wc -l` of the same file is in bench/whole-runs.

#include <benchmark/benchmark.h>

#include <string>

#include "ResultsImport.h"

namespace {

constexpr int kDrawings = 32767;

std::string resultsFile() {
  std::string text =
      "\"PRODUCT\",\"DRAW NUMBER\",\"DRAW DATE\",\"NUMBER DRAWN 1\",\"NUMBER DRAWN 2\","
      "\"NUMBER DRAWN 3\",\"NUMBER DRAWN 4\",\"NUMBER DRAWN 5\",\"NUMBER DRAWN 6\","
      "\"BONUS NUMBER\"\n";
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on joined temporaries.
  const auto twoDigits = [&text](int value) {
    if (value < 10) text += '0';
    text += std::to_string(value);
  };
  for (int d = 0; d < kDrawings; ++d) {
    // 28-day months: every date a valid one.
    text += "\"649\",";
    text += std::to_string(d + 1);
    text += ",\"";
    text += std::to_string(1900 + d / 336);
    text += '-';
    twoDigits(1 + d % 336 / 28);
    text += '-';
    twoDigits(1 + d % 28);
    text += '"';
    for (int p = 0; p < 6; ++p) {
      text += ',';
      text += std::to_string((d * 7 + p * 11) % 49 + 1);
    }
    text += ",7\n";
  }
  return text;
}

void importingResults(benchmark::State& state) {
  const std::string text = resultsFile();
  for (auto _ : state) {
    const drawimport::ImportResult result = drawimport::importResults(text, {});
    if (result.drawingCount() != kDrawings) state.SkipWithError("not every drawing imported");
    benchmark::DoNotOptimize(result.numbers.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(importingResults)->Unit(benchmark::kMillisecond);

void writingTheDataFile(benchmark::State& state) {
  const drawimport::ImportResult result = drawimport::importResults(resultsFile(), {});
  for (auto _ : state) {
    const std::string text = drawimport::dataFileText(result);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(writingTheDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
