/*
 * Indexes the drawings in both directions, from drawing to distinct numbers and from number to
 * drawings, with flat arrays and start offsets. beginIndex comes first, then addDrawing for the
 * drawings in order, then finishIndex; the lookups by number are valid only after that.
 * takeBestPartner turns the tallies in together_ into a partner and leaves them at zero for the
 * next line.
 */
#include "DrawingIndex.h"

#include <algorithm>

namespace numberfreq {
namespace {

std::size_t at(std::int32_t index) { return static_cast<std::size_t>(index); }

}  // namespace

void DrawingIndex::beginIndex(std::int16_t drawingCount, int positions) {
  const auto drawings = static_cast<std::size_t>(std::max<std::int16_t>(drawingCount, 0));
  valueStart_.clear();
  valueStart_.reserve(drawings + 1);
  valueStart_.push_back(0);
  // Room for the largest case, no repeats and no values out of range; finishIndex cuts off what
  // stays unused.
  values_.assign(drawings * static_cast<std::size_t>(std::max(positions, 0)), 0);
  // Counts first (number n at n + 1), turned into start offsets by finishIndex.
  numberStart_.assign(static_cast<std::size_t>(gameSize_) + 2, 0);
  together_.assign(static_cast<std::size_t>(gameSize_) + 1, 0);
  lineInProgress_ = 0;
}

void DrawingIndex::addDrawing(std::span<const std::int16_t> drawing) {
  const std::size_t first = at(valueStart_.back());
  const std::size_t count =
      distinctNumbers(drawing, gameSize_, std::span<std::int16_t>(values_).subspan(first));
  for (std::size_t i = first; i < first + count; ++i) {
    // The values are distinct within a drawing, so this counts drawings, not occurrences.
    ++numberStart_[static_cast<std::size_t>(values_[i]) + 1];
  }
  valueStart_.push_back(static_cast<std::int32_t>(first + count));
}

void DrawingIndex::finishIndex() {
  values_.resize(at(valueStart_.back()));
  // With G = 2, number 1 in two drawings and number 2 in one, {0, 0, 2, 1} becomes {0, 0, 2, 3}:
  // number 1 owns places 0 and 1, number 2 place 2.
  for (std::size_t n = 1; n < numberStart_.size(); ++n) {
    numberStart_[n] += numberStart_[n - 1];
  }
  drawingIndex_.assign(values_.size(), 0);
  // A copy serves as write positions, so numberStart_ keeps its offsets. Drawings are visited in
  // rising order, which leaves each number's list sorted.
  std::vector<std::int32_t> next(numberStart_.begin(), numberStart_.end() - 1);
  const auto drawingCount = static_cast<std::int32_t>(valueStart_.size()) - 1;
  for (std::int32_t d = 0; d < drawingCount; ++d) {
    for (const std::int16_t value : valuesOf(d)) {
      drawingIndex_[at(next[static_cast<std::size_t>(value)]++)] = d;
    }
  }
}

std::int16_t DrawingIndex::hits(std::int16_t number) const {
  const auto n = static_cast<std::size_t>(number);
  return static_cast<std::int16_t>(numberStart_[n + 1] - numberStart_[n]);
}

std::span<const std::int32_t> DrawingIndex::drawingsOf(std::int16_t number) const {
  const auto n = static_cast<std::size_t>(number);
  return std::span<const std::int32_t>(drawingIndex_)
      .subspan(at(numberStart_[n]), at(numberStart_[n + 1] - numberStart_[n]));
}

std::span<const std::int16_t> DrawingIndex::valuesOf(std::int32_t drawing) const {
  const std::int32_t begin = valueStart_[at(drawing)];
  return std::span<const std::int16_t>(values_).subspan(at(begin),
                                                        at(valueStart_[at(drawing) + 1] - begin));
}

PartnerEntry DrawingIndex::takeBestPartner(std::int16_t number) {
  // The count of `number` itself is its hit count, not a partner's.
  together_[static_cast<std::size_t>(number)] = 0;
  PartnerEntry best{0, 0};
  const auto take = [&](std::int16_t partner) {
    std::int32_t& count = together_[static_cast<std::size_t>(partner)];
    // The lower partner wins a tie whatever the order of the visits, which matters when drawings
    // are visited again.
    if (count > best.count || (count > 0 && count == best.count && partner < best.partner)) {
      best = {partner, static_cast<std::int16_t>(count)};
    }
    // Clears the tally for the next line, and also makes a repeated visit to this partner count
    // for nothing.
    count = 0;
  };
  // Whichever is shorter: every partner 1 to G, or the numbers of the drawings visited again.
  // Either way the line costs no more than twice its counting.
  std::int64_t visited = 0;
  for (const std::int32_t d : drawingsOf(number)) {
    visited += valueStart_[at(d) + 1] - valueStart_[at(d)];
  }
  // With G = 49, a number in 5 drawings of six values visits 30 and takes the second way; one in
  // 10 drawings would visit 60, so the 49 partners are scanned instead.
  if (gameSize_ <= visited) {
    for (int partner = 1; partner <= gameSize_; ++partner) {
      take(static_cast<std::int16_t>(partner));
    }
  } else {
    for (const std::int32_t d : drawingsOf(number)) {
      for (const std::int16_t partner : valuesOf(d)) {
        take(partner);
      }
    }
  }
  lineInProgress_ = 0;
  return best.count > 0 ? best : defaultPartner(number, gameSize_);
}

void DrawingIndex::clearAbandonedLine() {
  // Zero can mean no line because numbers start at 1. The partner found is dropped; the call is
  // made to zero the tallies a cut-off line left, which would otherwise be added to the next one.
  if (lineInProgress_ != 0) {
    (void)takeBestPartner(lineInProgress_);
  }
}

}  // namespace numberfreq
