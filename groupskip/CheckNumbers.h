#pragma once
// The six numbers typed on the entry screen, entries 1 to 6 stored at indexes 0 to 5. Any
// 16-bit number is allowed, and the same number may stand in several entries.

#include <array>
#include <cstdint>

namespace groupskip {

inline constexpr int kEntryCount = 6;
using CheckNumbers = std::array<std::int16_t, kEntryCount>;

}  // namespace groupskip
