#pragma once
// NUMBERFREQ's counts for small games: every together count in one (G + 1) x (G + 1) table,
// filled once per drawing (the pairs of its distinct numbers), so a whole report costs
// O(N + G^2). The diagonal holds the hit counts.
//
// `poll` is called once for every drawing tested, all of them while the table is filled; a
// line reads one row and tests no drawing.

#include <cstdint>
#include <span>
#include <vector>

#include "CountingRules.h"
#include "console/data/DrawingTable.h"

namespace numberfreq {

class PairTable {
 public:
  template <typename Poll = NoPoll>
  PairTable(const console::DrawingTable& drawings, std::int16_t gameSize, Poll poll = {})
      : PairTable(drawings.positions(), gameSize) {
    for (int d = 1; d <= drawings.drawingCount(); ++d) {
      addDrawing(drawings.drawing(d));
      poll();
    }
  }

  // The report line of `number` (any value; outside 1 to G it has no hits).
  template <typename Poll = NoPoll>
  [[nodiscard]] NumberLine line(std::int16_t number, Poll /*poll*/ = {}) const {
    return line(number);
  }
  [[nodiscard]] NumberLine line(std::int16_t number) const;

 private:
  PairTable(int positions, std::int16_t gameSize);
  void addDrawing(std::span<const std::int16_t> drawing);

  template <std::size_t Positions>
  void addFixedDrawing(std::span<const std::int16_t> drawing);
  [[nodiscard]] std::size_t rowOf(std::span<const std::int16_t> drawing, std::size_t i) const;

  std::int16_t gameSize_ = 0;
  std::size_t stride_ = 1;
  // Row n, column m: the drawings holding both n and m; counts never pass N, an int16. Row 0
  // and column 0 take every pair of a value that is not counted and are never read: there
  // counts may wrap, so the table is unsigned.
  std::vector<std::uint16_t> together_;
  // Scratch for a drawing of uncommon length: its values as indexes (see rowOf).
  std::vector<std::size_t> rows_;
};

}  // namespace numberfreq
