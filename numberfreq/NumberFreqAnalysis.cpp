#include "NumberFreqAnalysis.h"

#include <algorithm>

namespace numberfreq {
namespace {

std::size_t at(std::int32_t index) { return static_cast<std::size_t>(index); }

}  // namespace

void PairingCounter::beginIndex(std::int16_t drawingCount) {
  const auto drawings = static_cast<std::size_t>(std::max<std::int16_t>(drawingCount, 0));
  valueStart_.clear();
  valueStart_.reserve(drawings + 1);
  valueStart_.push_back(0);
  values_.clear();
  values_.reserve(drawings * 6);
  // Counts first (number n at n + 1), turned into start offsets by finishIndex.
  numberStart_.assign(static_cast<std::size_t>(gameSize_) + 2, 0);
  together_.assign(static_cast<std::size_t>(gameSize_) + 1, 0);
  touched_.clear();
}

void PairingCounter::addDrawing(std::span<const std::int16_t> drawing) {
  const auto drawingStart = static_cast<std::ptrdiff_t>(valueStart_.back());
  for (const std::int16_t value : drawing) {
    if (value < 1 || value > gameSize_) {
      continue;
    }
    if (std::find(values_.begin() + drawingStart, values_.end(), value) != values_.end()) {
      continue;
    }
    values_.push_back(value);
    ++numberStart_[static_cast<std::size_t>(value) + 1];
  }
  valueStart_.push_back(static_cast<std::int32_t>(values_.size()));
}

void PairingCounter::finishIndex() {
  for (std::size_t n = 1; n < numberStart_.size(); ++n) {
    numberStart_[n] += numberStart_[n - 1];
  }
  drawingIndex_.assign(values_.size(), 0);
  std::vector<std::int32_t> next(numberStart_.begin(), numberStart_.end() - 1);
  const auto drawingCount = static_cast<std::int32_t>(valueStart_.size()) - 1;
  for (std::int32_t d = 0; d < drawingCount; ++d) {
    for (const std::int16_t value : valuesOf(d)) {
      drawingIndex_[at(next[static_cast<std::size_t>(value)]++)] = d;
    }
  }
}

std::int16_t PairingCounter::hits(std::int16_t number) const {
  const auto n = static_cast<std::size_t>(number);
  return static_cast<std::int16_t>(numberStart_[n + 1] - numberStart_[n]);
}

std::span<const std::int32_t> PairingCounter::drawingsOf(std::int16_t number) const {
  const auto n = static_cast<std::size_t>(number);
  return std::span<const std::int32_t>(drawingIndex_)
      .subspan(at(numberStart_[n]), at(numberStart_[n + 1] - numberStart_[n]));
}

std::span<const std::int16_t> PairingCounter::valuesOf(std::int32_t drawing) const {
  const std::int32_t begin = valueStart_[at(drawing)];
  return std::span<const std::int16_t>(values_).subspan(at(begin),
                                                        at(valueStart_[at(drawing) + 1] - begin));
}

PartnerEntry PairingCounter::defaultPartner(std::int16_t number) const {
  if (gameSize_ >= 1 && number != 1) {
    return {1, 0};
  }
  if (gameSize_ >= 2) {
    return {2, 0};
  }
  return {0, 0};
}

PartnerEntry PairingCounter::takeBestPartner(std::int16_t number) {
  if (touched_.empty()) {
    return defaultPartner(number);
  }
  PartnerEntry best{touched_.front(), 0};
  for (const std::int16_t partner : touched_) {
    std::int32_t& count = together_[static_cast<std::size_t>(partner)];
    if (count > best.count || (count == best.count && partner < best.partner)) {
      best = {partner, static_cast<std::int16_t>(count)};
    }
    count = 0;
  }
  touched_.clear();
  return best;
}

void PairingCounter::clearTogether() {
  for (const std::int16_t partner : touched_) {
    together_[static_cast<std::size_t>(partner)] = 0;
  }
  touched_.clear();
}

std::vector<NumberLine> numberReport(const console::DrawingTable& drawings, std::int16_t gameSize) {
  PairingCounter counter(drawings, gameSize);
  std::vector<NumberLine> lines;
  lines.reserve(static_cast<std::size_t>(counter.gameSize()));
  for (int n = 1; n <= counter.gameSize(); ++n) {
    lines.push_back(counter.line(static_cast<std::int16_t>(n)));
  }
  return lines;
}

}  // namespace numberfreq
