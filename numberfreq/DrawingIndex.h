#pragma once
// NUMBERFREQ's counts for large games: the drawings are indexed once per number, and the line
// of n visits only the drawings holding n, so a whole report costs about the sum over drawings
// of (distinct numbers)^2, plus G, whatever the size of the game.
//
// `poll` is called once for every drawing tested, so that a hot key can abandon the work
// between two drawings.

#include <cstdint>
#include <span>
#include <vector>

#include "CountingRules.h"
#include "console/data/DrawingTable.h"

namespace numberfreq {

class DrawingIndex {
 public:
  template <typename Poll = NoPoll>
  DrawingIndex(const console::DrawingTable& drawings, std::int16_t gameSize, Poll poll = {})
      : gameSize_(std::max<std::int16_t>(gameSize, 0)) {
    beginIndex(drawings.drawingCount(), drawings.positions());
    for (int d = 1; d <= drawings.drawingCount(); ++d) {
      addDrawing(drawings.drawing(d));
      poll();
    }
    finishIndex();
  }

  // The report line of `number` (any value; outside 1 to G it has no hits). A poll that
  // throws abandons the line; the next call starts clean.
  template <typename Poll = NoPoll>
  [[nodiscard]] NumberLine line(std::int16_t number, Poll poll = {}) {
    clearAbandonedLine();
    if (number < 1 || number > gameSize_) {
      return NumberLine{number, 0, defaultPartner(number, gameSize_)};
    }
    lineInProgress_ = number;
    // Counts every number of every drawing holding `number`, itself included.
    std::int32_t* const together = together_.data();
    const std::int16_t* const values = values_.data();
    for (const std::int32_t d : drawingsOf(number)) {
      const auto first = static_cast<std::size_t>(valueStart_[static_cast<std::size_t>(d)]);
      const auto last = static_cast<std::size_t>(valueStart_[static_cast<std::size_t>(d) + 1]);
      for (std::size_t i = first; i < last; ++i) {
        ++together[values[i]];
      }
      poll();
    }
    return NumberLine{number, hits(number), takeBestPartner(number)};
  }

 private:
  void beginIndex(std::int16_t drawingCount, int positions);
  void addDrawing(std::span<const std::int16_t> drawing);
  void finishIndex();
  [[nodiscard]] std::int16_t hits(std::int16_t number) const;
  [[nodiscard]] std::span<const std::int32_t> drawingsOf(std::int16_t number) const;
  [[nodiscard]] std::span<const std::int16_t> valuesOf(std::int32_t drawing) const;
  // Picks the partner from the together counts of `number` and clears them for the next.
  PartnerEntry takeBestPartner(std::int16_t number);
  void clearAbandonedLine();

  std::int16_t gameSize_ = 0;
  // Per drawing (0-based), its distinct numbers within 1 to G.
  std::vector<std::int32_t> valueStart_;
  std::vector<std::int16_t> values_;
  // Per number n, the drawings holding it: drawingIndex_[numberStart_[n] .. numberStart_[n+1]).
  std::vector<std::int32_t> numberStart_;
  std::vector<std::int32_t> drawingIndex_;
  // Scratch for one line: together counts by partner, all 0 between lines.
  std::vector<std::int32_t> together_;
  std::int16_t lineInProgress_ = 0;
};

}  // namespace numberfreq
