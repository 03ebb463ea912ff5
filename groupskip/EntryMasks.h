#pragma once
// For every 16-bit number, the set of entries (bit e-1 for entry e) that hold it. A drawing's
// entry hits are then the entries in the union of its numbers' sets: one lookup per number
// instead of comparing every number with all six entries, and a number standing twice in a
// drawing adds its entries only once.

#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "CheckNumbers.h"

namespace groupskip {

class EntryMasks {
 public:
  explicit EntryMasks(const CheckNumbers& checkNumbers);

  [[nodiscard]] unsigned entriesHolding(std::int16_t number) const {
    return masks_[static_cast<std::size_t>(number - std::numeric_limits<std::int16_t>::min())];
  }
  // How many entries are found among `numbers` (0 to 6).
  [[nodiscard]] int entryHits(std::span<const std::int16_t> numbers) const {
    unsigned found = 0;
    for (const std::int16_t number : numbers) {
      found |= entriesHolding(number);
    }
    return std::popcount(found);
  }

 private:
  std::vector<std::uint8_t> masks_;  // indexed by number + 32768
};

}  // namespace groupskip
