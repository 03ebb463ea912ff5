#include "DrawingOrder.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace drawimport {

std::string orderByDates(std::vector<Row>& rows) {
  if (rows.empty()) return "no drawings";
  const bool fileIsOldestFirst = rows.front().date < rows.back().date;
  if (fileIsOldestFirst) std::reverse(rows.begin(), rows.end());
  const auto newerFirst = [](const Row& a, const Row& b) { return a.date > b.date; };
  const bool sorted = std::is_sorted(rows.begin(), rows.end(), newerFirst);
  if (!sorted) std::stable_sort(rows.begin(), rows.end(), newerFirst);
  std::string told = fileIsOldestFirst ? "the file is oldest first" : "the file is newest first";
  if (!sorted) told += ", with dates out of order: sorted";
  return told;
}

void orderAsFile(std::vector<Row>& rows, FileOrder fileOrder) {
  if (fileOrder == FileOrder::OldestFirst) std::reverse(rows.begin(), rows.end());
}

FileOrder orderOfDrawNumbers(const std::vector<Row>& rows) {
  if (rows.size() < 2 ||
      std::any_of(rows.begin(), rows.end(), [](const Row& row) { return !row.drawNumber; })) {
    return FileOrder::Unknown;
  }
  const auto rising = [](const Row& a, const Row& b) { return *a.drawNumber < *b.drawNumber; };
  if (std::adjacent_find(rows.begin(), rows.end(),
                         [&](const Row& a, const Row& b) { return !rising(a, b); }) == rows.end()) {
    return FileOrder::OldestFirst;
  }
  if (std::adjacent_find(rows.begin(), rows.end(),
                         [&](const Row& a, const Row& b) { return !rising(b, a); }) == rows.end()) {
    return FileOrder::NewestFirst;
  }
  return FileOrder::Unknown;
}

std::vector<std::size_t> removeRepeats(std::vector<Row>& rows) {
  using Key = std::tuple<std::optional<Date>, std::optional<long>, Drawing>;
  std::map<Key, std::size_t> seen;
  std::vector<std::size_t> repeats;
  std::vector<Row> kept;
  kept.reserve(rows.size());
  for (Row& row : rows) {
    // Without a date or a draw number, equal numbers are two drawings, not a repeat.
    if (row.date || row.drawNumber) {
      if (!seen.emplace(Key{row.date, row.drawNumber, row.numbers}, row.line).second) {
        repeats.push_back(row.line);
        continue;
      }
    }
    kept.push_back(std::move(row));
  }
  rows = std::move(kept);
  return repeats;
}

}  // namespace drawimport
