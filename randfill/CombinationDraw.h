#pragma once
// One random combination: six numbers of a game of N, drawn one after another, each redrawn
// until it is neither equal nor next to any number accepted before it.

#include <array>
#include <cstdint>
#include <functional>

#include "RandomSource.h"

namespace randfill {

inline constexpr std::size_t kCombinationSize = 6;
// Five accepted numbers rule out at most 15 values (each itself and its two neighbours), so
// from 16 numbers up the sixth always has a free value; below that the drawing may never end.
inline constexpr std::int16_t kMinimumGameSize = 16;

using Combination = std::array<std::int16_t, kCombinationSize>;

// floor(r x gameSize) + 1 for the source's next r: 1 to gameSize for a positive size.
std::int16_t drawNumber(RandomSource& source, std::int16_t gameSize);

// The numbers in the order drawn. `poll` runs after every single draw, redraws included, so
// that the hot key can break into the drawing. Ends for every gameSize of kMinimumGameSize
// or more.
Combination drawCombination(RandomSource& source, std::int16_t gameSize,
                            const std::function<void()>& poll);

}  // namespace randfill
