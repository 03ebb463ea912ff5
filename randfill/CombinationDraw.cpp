/*
 * Draws six numbers by rejection: each candidate is scaled from the source's next value and drawn
 * again while it equals or adjoins a number already accepted.
 */
#include "CombinationDraw.h"

#include <cstdlib>

namespace randfill {
namespace {

// The scan must stop at `accepted`: later slots still hold 0, which would refuse a 1.
bool isFree(int candidate, const Combination& numbers, std::size_t accepted) {
  for (std::size_t i = 0; i < accepted; ++i) {
    if (std::abs(candidate - numbers[i]) < 2) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int16_t drawNumber(RandomSource& source, std::int16_t gameSize) {
  // The product is exact in 64 bits, so the shift is the floor of r x gameSize.
  const std::int64_t scaled = static_cast<std::int64_t>(source.next()) * gameSize;
  // r = 0 shifts to 0, hence the + 1.
  return static_cast<std::int16_t>((scaled >> kRandomBits) + 1);
}

Combination drawCombination(RandomSource& source, std::int16_t gameSize,
                            const std::function<void()>& poll) {
  Combination numbers{};
  for (std::size_t accepted = 0; accepted < numbers.size(); ++accepted) {
    std::int16_t candidate = 0;
    do {
      candidate = drawNumber(source, gameSize);
      poll();
    } while (!isFree(candidate, numbers, accepted));
    numbers[accepted] = candidate;
  }
  return numbers;
}

}  // namespace randfill
