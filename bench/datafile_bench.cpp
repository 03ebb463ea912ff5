// Reading a long drawing history in full (bytes_per_second is the reading speed, open and
// close included), and appending one as RANDFILL does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFiles.h"
#include "console/data/DataFile.h"

namespace {

// Times DataFile reading a generated history number by number, and appending the same history to a
// file that does not exist yet. Both benchmarks take their lines from drawing(), so the content is
// the same in every run.
constexpr int kDrawings = 32767;

std::string temporaryName() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/datafile-bench-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) ::close(fd);
  return pattern;
}

// Drawing 0 is 1, 12, 23, 34, 45, 7: steps of 11 modulo 49 keep the six numbers distinct and
// within 1 to 49.
std::array<std::int16_t, 6> drawing(int i) {
  std::array<std::int16_t, 6> numbers{};
  for (int p = 0; p < 6; ++p) numbers[p] = static_cast<std::int16_t>((i * 7 + p * 11) % 49 + 1);
  return numbers;
}

void writeHistory(const std::string& name) {
  std::remove(name.c_str());
  // Its destructor closes the file on return, which drops the exclusive append lock before a
  // reader asks for its shared one.
  console::DataFile file(bench::files());
  file.openForAppend(name);
  for (int i = 0; i < kDrawings; ++i) file.writeNumbers(drawing(i));
}

void readWholeHistory(benchmark::State& state) {
  const std::string name = temporaryName();
  writeHistory(name);
  for (auto _ : state) {
    console::DataFile file(bench::files());
    file.openForReading(name);
    int sum = 0;
    for (int i = 0; i < kDrawings * 6; ++i) sum += file.readInteger();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kDrawings * 6);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(name)));
  std::remove(name.c_str());
}
BENCHMARK(readWholeHistory)->Unit(benchmark::kMillisecond);

void appendWholeHistory(benchmark::State& state) {
  const std::string name = temporaryName();
  for (auto _ : state) {
    // Without the removal each iteration would append behind the last one's lines; the pause keeps
    // its cost out of the figure.
    state.PauseTiming();
    std::remove(name.c_str());
    state.ResumeTiming();
    console::DataFile file(bench::files());
    file.openForAppend(name);
    for (int i = 0; i < kDrawings; ++i) file.writeNumbers(drawing(i));
  }
  state.SetItemsProcessed(state.iterations() * kDrawings);
  std::remove(name.c_str());
}
BENCHMARK(appendWholeHistory)->Unit(benchmark::kMillisecond);

}  // namespace
