// RANDFILL's whole generation: 32,767 combinations of a 49-number game drawn, counted on the
// screen and appended to "DATA", on an in-memory terminal that no one types into. The same
// drawing and appending without the screen shows what the running count costs.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFiles.h"
#include "CombinationDraw.h"
#include "RandFillProgram.h"
#include "RandomSource.h"
#include "SilentTerminal.h"
#include "console/data/DataFile.h"
#include "console/dialogue/Console.h"
#include "console/screen/Terminal.h"

namespace {

constexpr std::int16_t kGameSize = 49;
constexpr std::int16_t kCombinations = 32767;

// A fresh directory to work in, gone afterwards with "DATA" in it.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/randfill-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void randfillGeneration(benchmark::State& state) {
  const ScratchDirectory scratch;
  bench::SilentTerminal terminal;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("DATA");
    state.ResumeTiming();
    console::Console console(terminal, bench::files(), "RANDFILL");
    randfill::RandFillProgram(console).generate(kGameSize, kCombinations);
  }
  state.SetItemsProcessed(state.iterations() * kCombinations);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("DATA"));
  state.counters["frames"] =
      static_cast<double>(terminal.presents()) / static_cast<double>(state.iterations());
}
BENCHMARK(randfillGeneration)->Unit(benchmark::kMillisecond);

void randfillDrawAndAppendOnly(benchmark::State& state) {
  const ScratchDirectory scratch;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove("DATA");
    state.ResumeTiming();
    const auto source = randfill::makeClockSeededSource();
    console::DataFile file(bench::files());
    file.openForAppend("DATA");
    for (int i = 0; i < kCombinations; ++i) {
      file.writeNumbers(randfill::drawCombination(*source, kGameSize, [] {}));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCombinations);
}
BENCHMARK(randfillDrawAndAppendOnly)->Unit(benchmark::kMillisecond);

}  // namespace
