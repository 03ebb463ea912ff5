#pragma once
// Where RANDFILL's random numbers come from: a uniform source of values r with 0 <= r < 1 in
// steps of 2^-24, behind an interface so that tests can seed it or script it.

#include <cstdint>
#include <memory>

namespace randfill {

inline constexpr int kRandomBits = 24;
inline constexpr std::uint32_t kRandomScale = std::uint32_t{1} << kRandomBits;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The next r as its numerator: r = value / 2^24, value in [0, 2^24).
  virtual std::uint32_t next() = 0;
};

// SplitMix64: small, fast and well mixed; the top 24 bits of each output are used.
class SeededSource : public RandomSource {
 public:
  explicit SeededSource(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next() override;

 private:
  std::uint64_t state_;
};

// Hundredths of a second since midnight (0 to 8,639,999) of the given local time of day.
std::uint32_t hundredthsSinceMidnight(int hour, int minute, int second, int millisecond);

// A source seeded from the local time of day, to the hundredth of a second.
std::unique_ptr<RandomSource> makeClockSeededSource();

}  // namespace randfill
