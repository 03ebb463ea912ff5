#pragma once
// Hits and most-drawn partner of every lotto number 1 to G over the drawings of a table.
//
// Counts are of drawings, not occurrences: a drawing listing a number twice counts once, and
// values outside 1 to G never match. The partner of n is the number drawn together with n in
// the most drawings, the lowest one on a tie; when none was drawn with n it is the lowest
// number other than n, with count 0 (partner 0 when G is 1).
//
// The drawings are indexed once per number: for the line of n only the drawings holding n are
// visited, so a whole report costs about the sum over drawings of (distinct numbers)^2, plus G.
// Pure: the caller hands in `poll`, called once for every drawing tested, so that a hot key
// can abandon the work between two drawings.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "console/DrawingTable.h"

namespace numberfreq {

struct PartnerEntry {
  std::int16_t partner = 0;
  std::int16_t count = 0;
  friend bool operator==(const PartnerEntry&, const PartnerEntry&) = default;
};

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

class PairingCounter {
 public:
  template <typename Poll = NoPoll>
  PairingCounter(const console::DrawingTable& drawings, std::int16_t gameSize, Poll poll = {})
      : gameSize_(std::max<std::int16_t>(gameSize, 0)) {
    beginIndex(drawings.drawingCount(), drawings.positions());
    for (int d = 1; d <= drawings.drawingCount(); ++d) {
      addDrawing(drawings.drawing(d));
      poll();
    }
    finishIndex();
  }

  [[nodiscard]] std::int16_t gameSize() const { return gameSize_; }

  // The report line of `number` (1 to G). A poll that throws abandons the line; the next
  // call starts clean.
  template <typename Poll = NoPoll>
  [[nodiscard]] NumberLine line(std::int16_t number, Poll poll = {}) {
    clearAbandonedLine();
    if (number < 1 || number > gameSize_) {
      return NumberLine{number, 0, defaultPartner(number)};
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
  [[nodiscard]] PartnerEntry defaultPartner(std::int16_t number) const;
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

// The whole report, lines for 1 to G (none when G is below 1).
[[nodiscard]] std::vector<NumberLine> numberReport(const console::DrawingTable& drawings,
                                                   std::int16_t gameSize);

}  // namespace numberfreq
