#include "DigitFreqAnalysis.h"

#include <span>

namespace digitfreq {
namespace {

// Digits of one drawing as bits 0 to 9; repeats and values outside 0 to 9 drop out.
unsigned digitMask(std::span<const std::int16_t> drawing) {
  unsigned mask = 0;
  for (const std::int16_t value : drawing) {
    if (value >= 0 && value < kDigits) {
      mask |= 1U << static_cast<unsigned>(value);
    }
  }
  return mask;
}

bool holds(unsigned mask, int digit) { return ((mask >> static_cast<unsigned>(digit)) & 1U) != 0; }

}  // namespace

DigitReport digitReport(const console::DrawingTable& drawings) {
  // The 1024 possible digit sets, counted once; hits and pairs follow from their tallies.
  std::array<std::int32_t, 1U << kDigits> setCount{};
  for (int d = 1; d <= drawings.drawingCount(); ++d) {
    ++setCount[digitMask(drawings.drawing(d))];
  }
  std::array<std::int32_t, kDigits> hits{};
  std::array<std::array<std::int32_t, kDigits>, kDigits> together{};
  for (unsigned mask = 1; mask < setCount.size(); ++mask) {
    const std::int32_t count = setCount[mask];
    if (count == 0) {
      continue;
    }
    for (int v = 0; v < kDigits; ++v) {
      if (!holds(mask, v)) {
        continue;
      }
      hits[static_cast<std::size_t>(v)] += count;
      for (int m = 0; m < kDigits; ++m) {
        if (m != v && holds(mask, m)) {
          together[static_cast<std::size_t>(v)][static_cast<std::size_t>(m)] += count;
        }
      }
    }
  }

  DigitReport report{};
  for (int v = 0; v < kDigits; ++v) {
    const auto& counts = together[static_cast<std::size_t>(v)];
    // Partners in ascending order; only a strictly higher count takes the lead.
    const int first = v == 0 ? 1 : 0;
    int best = first;
    for (int m = first + 1; m < kDigits; ++m) {
      if (m != v && counts[static_cast<std::size_t>(m)] > counts[static_cast<std::size_t>(best)]) {
        best = m;
      }
    }
    report[static_cast<std::size_t>(v)] = {
        static_cast<std::int16_t>(v),
        static_cast<std::int16_t>(hits[static_cast<std::size_t>(v)]),
        {static_cast<std::int16_t>(best),
         static_cast<std::int16_t>(counts[static_cast<std::size_t>(best)])}};
  }
  return report;
}

}  // namespace digitfreq
