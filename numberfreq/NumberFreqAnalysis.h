#pragma once
// Hits and most-drawn partner of every lotto number 1 to G over the drawings of a table,
// counted the faster of two ways for the game at hand: a table of all together counts for
// small games (PairTable), drawings indexed by number for large ones (DrawingIndex). Both give
// the same lines. Pure: the caller hands in `poll`, called once for every drawing tested, so
// that a hot key can abandon the work between two drawings.

#include <cstdint>
#include <variant>
#include <vector>

#include "CountingRules.h"
#include "DrawingIndex.h"
#include "PairTable.h"
#include "console/data/DrawingTable.h"

namespace numberfreq {

enum class CountingMethod { PairTable, DrawingIndex };

// The faster method for G numbers over N drawings.
[[nodiscard]] CountingMethod fasterMethod(std::int16_t gameSize, std::int16_t drawingCount);

class PairingCounter {
 public:
  template <typename Poll = NoPoll>
  PairingCounter(const console::DrawingTable& drawings, std::int16_t gameSize, Poll poll = {})
      : PairingCounter(fasterMethod(gameSize, drawings.drawingCount()), drawings, gameSize, poll) {}

  template <typename Poll = NoPoll>
  PairingCounter(CountingMethod method, const console::DrawingTable& drawings,
                 std::int16_t gameSize, Poll poll = {})
      : gameSize_(std::max<std::int16_t>(gameSize, 0)),
        counts_(method == CountingMethod::PairTable
                    ? Counts(PairTable(drawings, gameSize, poll))
                    : Counts(DrawingIndex(drawings, gameSize, poll))) {}

  [[nodiscard]] std::int16_t gameSize() const { return gameSize_; }

  // The report line of `number` (1 to G). A poll that throws abandons the line; the next
  // call starts clean.
  template <typename Poll = NoPoll>
  [[nodiscard]] NumberLine line(std::int16_t number, Poll poll = {}) {
    return std::visit([&](auto& counts) { return counts.line(number, poll); }, counts_);
  }

 private:
  using Counts = std::variant<PairTable, DrawingIndex>;
  std::int16_t gameSize_ = 0;
  Counts counts_;
};

// The whole report, lines for 1 to G (none when G is below 1).
[[nodiscard]] std::vector<NumberLine> numberReport(const console::DrawingTable& drawings,
                                                   std::int16_t gameSize);
[[nodiscard]] std::vector<NumberLine> numberReport(CountingMethod method,
                                                   const console::DrawingTable& drawings,
                                                   std::int16_t gameSize);

}  // namespace numberfreq
