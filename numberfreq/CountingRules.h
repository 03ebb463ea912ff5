#pragma once
// The rules both ways of counting NUMBERFREQ's report share, and the report line they give.
//
// Counts are of drawings, not occurrences: a drawing listing a number twice counts once, and
// values outside 1 to G never match. The partner of n is the number drawn together with n in
// the most drawings, the lowest one on a tie; when none was drawn with n it is the lowest
// number other than n, with count 0 (partner 0 when G is 1).

#include <cstdint>
#include <span>

#include "console/data/PartnerEntry.h"

namespace numberfreq {

using console::PartnerEntry;

// One report line: the number, its hit count, and its most-drawn partner.
struct NumberLine {
  std::int16_t number = 0;
  std::int16_t hits = 0;
  PartnerEntry mostDrawnWith;
  friend bool operator==(const NumberLine&, const NumberLine&) = default;
};

struct NoPoll {
  void operator()() const {}
};

// The partner of a number drawn with no other (G is at least 0).
[[nodiscard]] PartnerEntry defaultPartner(std::int16_t number, std::int16_t gameSize);

// The distinct numbers of `drawing` within 1 to G, in file order, written to the front of
// `out` (as long as the drawing); returns how many there are.
std::size_t distinctNumbers(std::span<const std::int16_t> drawing, std::int16_t gameSize,
                            std::span<std::int16_t> out);

}  // namespace numberfreq
