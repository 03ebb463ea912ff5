#include "RandomSource.h"

#include <chrono>
#include <ctime>

namespace randfill {

std::uint32_t SeededSource::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z >> (64 - kRandomBits));
}

std::uint32_t hundredthsSinceMidnight(int hour, int minute, int second, int millisecond) {
  const int hundredths = ((hour * 60 + minute) * 60 + second) * 100 + millisecond / 10;
  return static_cast<std::uint32_t>(hundredths);
}

std::unique_ptr<RandomSource> makeClockSeededSource() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The standard library's own form: its result is shared by every thread, and the program
  // asks for the local time in this one only.
  const std::tm local = *std::localtime(&seconds);
  const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return std::make_unique<SeededSource>(hundredthsSinceMidnight(
      local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millisecond)));
}

}  // namespace randfill
