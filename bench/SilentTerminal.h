#pragma once
// A terminal for the benchmarks: takes frames and counts them, and nothing is ever typed, so
// the console's check points run as in a real run with an idle keyboard.

#include <benchmark/benchmark.h>

#include "console/screen/Terminal.h"

namespace bench {

class SilentTerminal : public console::Terminal {
 public:
  void present(const console::Screen& screen) override {
    benchmark::DoNotOptimize(&screen);
    ++presents_;
  }
  std::size_t readInput(std::span<std::uint8_t>, std::chrono::milliseconds) override { return 0; }
  void bell() override {}
  void pause(std::chrono::milliseconds) override {}
  [[nodiscard]] bool discardsTypeAhead() const override { return true; }
  [[nodiscard]] bool isInteractive() const override { return false; }
  void finish(const console::Screen&) override {}
  [[nodiscard]] long presents() const { return presents_; }

 private:
  long presents_ = 0;
};

}  // namespace bench
