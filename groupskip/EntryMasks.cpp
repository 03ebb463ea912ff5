/*
 * Builds the lookup table from number to entry set, shifting indexes by 32768 so that -32768 lands
 * at 0.
 */
#include "EntryMasks.h"

namespace groupskip {

EntryMasks::EntryMasks(const CheckNumbers& checkNumbers)
    : masks_(std::size_t{1} << 16, std::uint8_t{0}),
      zero_(masks_.data() - std::numeric_limits<std::int16_t>::min()) {
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const std::int16_t number = checkNumbers[static_cast<std::size_t>(entry)];
    // OR keeps earlier bits: 8 in entries 1 and 2 gives 3.
    masks_[static_cast<std::size_t>(number - std::numeric_limits<std::int16_t>::min())] |=
        static_cast<std::uint8_t>(1U << entry);
  }
}

}  // namespace groupskip
