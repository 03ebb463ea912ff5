#include "PairTable.h"

#include <algorithm>

namespace numberfreq {

PairTable::PairTable(int positions, std::int16_t gameSize)
    : gameSize_(std::max<std::int16_t>(gameSize, 0)),
      stride_(static_cast<std::size_t>(gameSize_) + 1),
      together_(stride_ * stride_, 0),
      numbers_(static_cast<std::size_t>(std::max(positions, 0))),
      rows_(numbers_.size()) {}

void PairTable::addDrawing(std::span<const std::int16_t> drawing) {
  const std::size_t count = distinctNumbers(drawing, gameSize_, numbers_);
  for (std::size_t i = 0; i < count; ++i) {
    rows_[i] = static_cast<std::size_t>(numbers_[i]);
  }
  // Each pair once, in the row of whichever comes first in the drawing, and each number with
  // itself: the diagonal becomes the hit count.
  std::int16_t* const table = together_.data();
  for (std::size_t i = 0; i < count; ++i) {
    std::int16_t* const counts = table + rows_[i] * stride_;
    for (std::size_t j = i; j < count; ++j) {
      ++counts[rows_[j]];
    }
  }
}

NumberLine PairTable::line(std::int16_t number) const {
  if (number < 1 || number > gameSize_) {
    return {number, 0, defaultPartner(number, gameSize_)};
  }
  const auto n = static_cast<std::size_t>(number);
  const std::int16_t* const row = together_.data() + n * stride_;
  const std::int16_t* const column = together_.data() + n;
  // Partners in ascending order; only a strictly higher count takes the lead.
  PartnerEntry best{0, 0};
  for (std::size_t m = 1; m < stride_; ++m) {
    const auto count = static_cast<std::int16_t>(row[m] + column[m * stride_]);
    if (m != n && count > best.count) {
      best = {static_cast<std::int16_t>(m), count};
    }
  }
  return {number, row[n], best.count > 0 ? best : defaultPartner(number, gameSize_)};
}

}  // namespace numberfreq
