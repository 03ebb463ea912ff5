// NUMBERFREQ over the largest history a run can ask for (32,767 drawings): the analysis
// alone, with and without the F10 poll at every drawing tested; each counting method over a
// range of game sizes and history lengths, to place the switch from one to the other; a whole
// run of the built program in batch mode (keys piped in, output not a terminal), timed by its
// CPU time; and the whole report into a pseudo-terminal read as fast as the reader can, timed
// by the clock.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "BenchFiles.h"
#include "NumberFreqAnalysis.h"
#include "SilentTerminal.h"
#include "console/data/DrawingTable.h"
#include "console/dialogue/Console.h"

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
  bench::SilentTerminal terminal;
  console::Console console(terminal, bench::files(), "NUMBERFREQ");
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

// Arguments: G, N.
template <numberfreq::CountingMethod method>
void reportByMethod(benchmark::State& state) {
  const auto gameSize = static_cast<std::int16_t>(state.range(0));
  const auto table = history(static_cast<std::int16_t>(state.range(1)), gameSize);
  for (auto _ : state) {
    numberfreq::PairingCounter counter(method, table, gameSize);
    for (int n = 1; n <= gameSize; ++n) {
      benchmark::DoNotOptimize(counter.line(static_cast<std::int16_t>(n)));
    }
  }
}

void switchOverSizes(benchmark::internal::Benchmark* b) {
  for (const int drawings : {300, 3000, 32767}) {
    for (const int gameSize : {49, 100, 200, 300, 400, 600, 800, 1024, 1400}) {
      b->Args({gameSize, drawings});
    }
  }
}

BENCHMARK(reportByMethod<numberfreq::CountingMethod::PairTable>)
    ->Name("NumberFreq/pairTable")
    ->Apply(switchOverSizes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(reportByMethod<numberfreq::CountingMethod::DrawingIndex>)
    ->Name("NumberFreq/drawingIndex")
    ->Apply(switchOverSizes)
    ->Unit(benchmark::kMicrosecond);

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// A data file of `drawingCount` random drawings in a fresh directory, removed afterwards.
class HistoryFile {
 public:
  explicit HistoryFile(std::int16_t drawingCount) {
    std::string pattern = (std::filesystem::temp_directory_path() / "numberfreq-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary directory");
    }
    dir_ = pattern;
    const auto table = history(drawingCount, 49);
    std::ofstream out(dir_ + "/DATA6", std::ios::binary);
    for (int d = 1; d <= drawingCount; ++d) {
      for (int p = 1; p <= 6; ++p) {
        out << table.at(d, p) << (p < 6 ? "," : "\r\n");
      }
    }
  }
  ~HistoryFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  HistoryFile(const HistoryFile&) = delete;
  HistoryFile& operator=(const HistoryFile&) = delete;
  [[nodiscard]] const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// Runs the program with `script` as its keys and its output thrown away; the child's CPU time
// (user and system) in seconds, or a negative value when it did not end normally.
double runInBatchMode(const std::string& binary, const std::string& dir,
                      const std::string& script) {
  int keys[2];
  if (pipe(keys) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(keys[0], 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    close(keys[0]);
    close(keys[1]);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(keys[0]);
  const bool written =
      write(keys[1], script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(keys[1]);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !written || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The built numberfreq, which sits beside this benchmark; empty when it is not built.
std::string builtNumberFreq() {
  const auto binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "numberfreq";
  return std::filesystem::exists(binary) ? binary.string() : std::string();
}

void wholeRunInBatchMode(benchmark::State& state) {
  const std::string binary = builtNumberFreq();
  if (binary.empty()) {
    state.SkipWithError("build the numberfreq target first");
    return;
  }
  const HistoryFile data(kMaxDrawings);
  const std::string script = std::to_string(state.range(0)) + "\nDATA6\n32767\nn";
  for (auto _ : state) {
    const double cpu = runInBatchMode(binary, data.dir(), script);
    if (cpu < 0) {
      state.SkipWithError("numberfreq did not end normally");
      return;
    }
    state.SetIterationTime(cpu);
  }
}

BENCHMARK(wholeRunInBatchMode)
    ->Name("NumberFreq/wholeRunInBatchMode/N32767")
    ->Arg(49)
    ->Arg(32767)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Reads the terminal until `text` has come (true) or it closed or timed out (false).
bool readUntil(int master, std::string& seen, std::string_view text) {
  char buffer[65536];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (seen.find(text) == std::string::npos) {
    pollfd readable{master, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline || poll(&readable, 1, 1000) <= 0) return false;
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

// From the Enter of the last answer until the run-again question has arrived: the program
// writes every row of the G-line report to the terminal's history.
void wholeReportOnPseudoTerminal(benchmark::State& state) {
  const std::string binary = builtNumberFreq();
  if (binary.empty()) {
    state.SkipWithError("build the numberfreq target first");
    return;
  }
  const HistoryFile data(kMaxDrawings);
  for (auto _ : state) {
    int master = -1;
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      if (chdir(data.dir().c_str()) != 0) _exit(126);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string seen;
    const auto answer = [&](std::string_view question, const std::string& keys) {
      return readUntil(master, seen, question) &&
             write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    };
    bool ok = answer("game (40", std::to_string(state.range(0)) + "\r") &&
              answer("DATA file", "DATA6\r") && answer("past drawings", "");
    const auto start = std::chrono::steady_clock::now();
    ok = ok && write(master, "32767\r", 6) == 6 && readUntil(master, seen, "Run it again");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["terminal MB"] = static_cast<double>(seen.size()) / 1e6;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    if (!ok) {
      state.SkipWithError("numberfreq did not reach its run-again question");
      return;
    }
    state.SetIterationTime(elapsed.count());
  }
}

BENCHMARK(wholeReportOnPseudoTerminal)
    ->Name("NumberFreq/wholeReportOnPseudoTerminal/N32767")
    ->Arg(49)
    ->Arg(32767)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
