/*
 * Picks the partner for a number drawn with no other, and reduces a drawing to its distinct
 * numbers within the game.
 */
#include "CountingRules.h"

#include <algorithm>

namespace numberfreq {

// With G = 49, number 5 gets partner 1 and number 1 gets partner 2.
PartnerEntry defaultPartner(std::int16_t number, std::int16_t gameSize) {
  if (gameSize >= 1 && number != 1) {
    return {1, 0};
  }
  if (gameSize >= 2) {
    return {2, 0};
  }
  return {0, 0};
}

std::size_t distinctNumbers(std::span<const std::int16_t> drawing, std::int16_t gameSize,
                            std::span<std::int16_t> out) {
  std::size_t count = 0;
  for (const std::int16_t value : drawing) {
    // Only the part of out already filled is searched: with G = 49, the drawing 3, 3, 60 gives
    // just 3.
    if (value >= 1 && value <= gameSize &&
        std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count), value) ==
            out.begin() + static_cast<std::ptrdiff_t>(count)) {
      out[count++] = value;
    }
  }
  return count;
}

}  // namespace numberfreq
