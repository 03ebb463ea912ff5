#pragma once
// For every 16-bit number, the set of entries (bit e-1 for entry e) that hold it. A drawing's
// entry hits are then the entries in the union of its numbers' sets: one lookup per number
// instead of comparing every number with all six entries, and a number standing twice in a
// drawing adds its entries only once.

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "CheckNumbers.h"

namespace groupskip {

// How many entries a set of entries holds; the table spares a library call where the target
// has no population-count instruction.
inline constexpr auto kEntriesIn = [] {
  std::array<std::uint8_t, 1U << kEntryCount> counts{};
  for (unsigned set = 0; set < counts.size(); ++set) {
    counts[set] = static_cast<std::uint8_t>(std::popcount(set));
  }
  return counts;
}();

class EntryMasks {
 public:
  explicit EntryMasks(const CheckNumbers& checkNumbers);
  EntryMasks(const EntryMasks&) = delete;  // zero_ points into masks_
  EntryMasks& operator=(const EntryMasks&) = delete;

  [[nodiscard]] unsigned entriesHolding(std::int16_t number) const { return zero_[number]; }
  // The entries found among `numbers`. A fixed count lets the loop unroll.
  template <std::size_t Count>
  [[nodiscard]] unsigned entriesFound(std::span<const std::int16_t, Count> numbers) const {
    unsigned found = 0;
    for (const std::int16_t number : numbers) {
      found |= entriesHolding(number);
    }
    return found;
  }
  // How many entries are found among `numbers` (0 to 6).
  template <std::size_t Count>
  [[nodiscard]] int entryHits(std::span<const std::int16_t, Count> numbers) const {
    return kEntriesIn[entriesFound(numbers)];
  }

 private:
  std::vector<std::uint8_t> masks_;  // number -32768 first
  const std::uint8_t* zero_;         // where number 0 stands, indexed by the signed number
};

}  // namespace groupskip
