#include "DrawingOrder.h"

#include <algorithm>
#include <cstdint>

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

namespace {

// The key of a drawing that a repeat shares: its date or draw number, and its numbers.
std::size_t keyHash(const Row& row, NumberBlock block) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a, the same on 32- and 64-bit machines
  const auto mix = [&hash](std::size_t value) { hash = (hash ^ value) * 1099511628211ULL; };
  if (row.date) {
    for (const int part : {row.date->year, row.date->month, row.date->day}) {
      mix(static_cast<std::size_t>(part));
    }
  }
  if (row.drawNumber) mix(static_cast<std::size_t>(*row.drawNumber));
  for (std::size_t i = 0; i < block.numbersPerDrawing; ++i) {
    mix(static_cast<std::size_t>(block.numbers[row.first + i]));
  }
  return static_cast<std::size_t>(hash);
}

bool sameKey(const Row& a, const Row& b, NumberBlock block) {
  const auto numbersOf = [&block](const Row& row) {
    return block.numbers.begin() + static_cast<std::ptrdiff_t>(row.first);
  };
  return a.date == b.date && a.drawNumber == b.drawNumber &&
         std::equal(numbersOf(a),
                    numbersOf(a) + static_cast<std::ptrdiff_t>(block.numbersPerDrawing),
                    numbersOf(b));
}

}  // namespace

std::vector<std::size_t> removeRepeats(std::vector<Row>& rows, NumberBlock block) {
  // An open-addressing table of the rows kept so far, by index + 1 (0: a free slot).
  std::size_t slots = 16;
  while (slots < rows.size() * 2) slots *= 2;
  std::vector<std::size_t> table(slots, 0);
  std::vector<std::size_t> repeats;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Without a date or a draw number, equal numbers are two drawings, not a repeat.
    bool repeat = false;
    if (rows[i].date || rows[i].drawNumber) {
      std::size_t slot = keyHash(rows[i], block) & (slots - 1);
      while (table[slot] != 0 && !(repeat = sameKey(rows[table[slot] - 1], rows[i], block))) {
        slot = (slot + 1) & (slots - 1);
      }
      if (!repeat) table[slot] = kept + 1;
    }
    if (repeat) {
      repeats.push_back(rows[i].line);
      continue;
    }
    if (kept != i) rows[kept] = rows[i];
    ++kept;
  }
  rows.resize(kept);
  return repeats;
}

}  // namespace drawimport
