#pragma once
// Hits and most-drawn partner of every digit 0 to 9 over the drawings of a digit game.
//
// Counts are of drawings, not occurrences: a drawing such as 1, 1, 2 adds 1 to the hits of
// digit 1 and 1 to the together count of 1 and 2; values outside 0 to 9 never match. The
// partner of v is the digit drawn together with v in the most drawings, the lowest one on a
// tie; when none was drawn with v it is digit 0 (digit 1 for v = 0), with count 0.

#include <array>
#include <cstdint>

#include "console/data/DrawingTable.h"
#include "console/data/PartnerEntry.h"

namespace digitfreq {

inline constexpr int kDigits = 10;

using console::PartnerEntry;

// One report line: the digit, its hit count, and its most-drawn partner.
struct DigitLine {
  std::int16_t digit = 0;
  std::int16_t hits = 0;
  PartnerEntry mostDrawnWith;
  friend bool operator==(const DigitLine&, const DigitLine&) = default;
};

using DigitReport = std::array<DigitLine, kDigits>;

// Lines for digits 0 to 9 over every drawing of the table, all of its positions.
[[nodiscard]] DigitReport digitReport(const console::DrawingTable& drawings);

}  // namespace digitfreq
