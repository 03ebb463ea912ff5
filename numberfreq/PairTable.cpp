#include "PairTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace numberfreq {

namespace {

// The common drawing's length, whose pairs are counted with every index in a register.
constexpr std::size_t kLottoPositions = 6;

// ++counts[rows[I]] ... ++counts[rows[P - 1]]: one row's share of the pairs, unrolled.
template <std::size_t I, std::size_t P>
void addRowPairs(std::uint16_t* counts, const std::array<std::size_t, P>& rows) {
  [&]<std::size_t... J>(std::index_sequence<J...>) { ((++counts[rows[I + J]]), ...); }
  (std::make_index_sequence<P - I>{});
}

}  // namespace

PairTable::PairTable(int positions, std::int16_t gameSize)
    : gameSize_(std::max<std::int16_t>(gameSize, 0)),
      stride_(static_cast<std::size_t>(gameSize_) + 1),
      together_(stride_ * stride_, 0),
      rows_(static_cast<std::size_t>(std::max(positions, 0))) {}

// The index of position i: its value, or 0 when the value is outside 1 to G or the drawing
// held it already. The pairs of a 0 go to row or column 0, which no line reads, so every pair
// of positions is counted without a branch on the data, and the numbers counted are the
// drawing's distinct numbers in file order (distinctNumbers' rule).
std::size_t PairTable::rowOf(std::span<const std::int16_t> drawing, std::size_t i) const {
  const std::int16_t value = drawing[i];
  bool counted = value >= 1 && value <= gameSize_;
  for (std::size_t j = 0; j < i; ++j) {
    counted &= drawing[j] != value;
  }
  return counted ? static_cast<std::size_t>(value) : 0;
}

// Each pair once, in the row of whichever comes first in the drawing, and each number with
// itself: the diagonal becomes the hit count.
void PairTable::addDrawing(std::span<const std::int16_t> drawing) {
  if (drawing.size() == kLottoPositions) {
    addFixedDrawing<kLottoPositions>(drawing);
    return;
  }
  const std::size_t count = drawing.size();
  for (std::size_t i = 0; i < count; ++i) {
    rows_[i] = rowOf(drawing, i);
  }
  std::uint16_t* const table = together_.data();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint16_t* const counts = table + rows_[i] * stride_;
    for (std::size_t j = i; j < count; ++j) {
      ++counts[rows_[j]];
    }
  }
}

// The same pairs with the length known: no loop is left, and no index goes through memory.
template <std::size_t Positions>
void PairTable::addFixedDrawing(std::span<const std::int16_t> drawing) {
  std::array<std::size_t, Positions> rows{};
  for (std::size_t i = 0; i < Positions; ++i) {
    rows[i] = rowOf(drawing, i);
  }
  std::uint16_t* const table = together_.data();
  const std::size_t stride = stride_;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (addRowPairs<I>(table + rows[I] * stride, rows), ...);
  }
  (std::make_index_sequence<Positions>{});
}

NumberLine PairTable::line(std::int16_t number) const {
  if (number < 1 || number > gameSize_) {
    return {number, 0, defaultPartner(number, gameSize_)};
  }
  const auto n = static_cast<std::size_t>(number);
  const std::uint16_t* const row = together_.data() + n * stride_;
  const std::uint16_t* const column = together_.data() + n;
  // Partners in ascending order; only a strictly higher count takes the lead.
  PartnerEntry best{0, 0};
  for (std::size_t m = 1; m < stride_; ++m) {
    const auto count = static_cast<std::int16_t>(row[m] + column[m * stride_]);
    if (m != n && count > best.count) {
      best = {static_cast<std::int16_t>(m), count};
    }
  }
  return {number, static_cast<std::int16_t>(row[n]),
          best.count > 0 ? best : defaultPartner(number, gameSize_)};
}

}  // namespace numberfreq
