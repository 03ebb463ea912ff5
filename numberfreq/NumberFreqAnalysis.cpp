#include "NumberFreqAnalysis.h"

namespace numberfreq {

// The table costs about N + G^2, the index about N with a larger factor, plus G: the table is
// the faster while G^2 stays below some 30 N (measured from 300 to 32,767 drawings, the
// NumberFreq/pairTable and NumberFreq/drawingIndex benchmarks). That also bounds the table:
// G stays within 1,024 for the largest N, 2 MB of counts.
CountingMethod fasterMethod(std::int16_t gameSize, std::int16_t drawingCount) {
  constexpr std::int64_t kTableFactor = 32;
  const std::int64_t g = gameSize;
  return g * g <= kTableFactor * drawingCount ? CountingMethod::PairTable
                                              : CountingMethod::DrawingIndex;
}

std::vector<NumberLine> numberReport(const console::DrawingTable& drawings, std::int16_t gameSize) {
  return numberReport(fasterMethod(gameSize, drawings.drawingCount()), drawings, gameSize);
}

std::vector<NumberLine> numberReport(CountingMethod method, const console::DrawingTable& drawings,
                                     std::int16_t gameSize) {
  PairingCounter counter(method, drawings, gameSize);
  std::vector<NumberLine> lines;
  lines.reserve(static_cast<std::size_t>(counter.gameSize()));
  for (int n = 1; n <= counter.gameSize(); ++n) {
    lines.push_back(counter.line(static_cast<std::int16_t>(n)));
  }
  return lines;
}

}  // namespace numberfreq
