/*
 * Brings the drawings into newest-first order, finds repeated ones and lays out their numbers to
 * match. A row holds just the position of its first number in one shared array, so the ordering
 * functions and removeRepeats move rows and leave the numbers where they are. numbersInOrder comes
 * last: it returns the numbers in the order of the rows but doesn't update the positions in them,
 * which still refer to the old array.
 */
#include "DrawingOrder.h"

#include <algorithm>
#include <cstdint>

namespace drawimport {

std::string orderByDates(std::vector<Row>& rows) {
  if (rows.empty()) return "no drawings";
  // The first and last rows alone decide the direction. Equal dates, or a single row, count as
  // newest first.
  const bool fileIsOldestFirst = rows.front().date < rows.back().date;
  // Reversing before the sort matters for drawings of the same date: in an oldest-first file the
  // later line is the newer one, and the stable sort then keeps it ahead.
  if (fileIsOldestFirst) std::reverse(rows.begin(), rows.end());
  const auto newerFirst = [](const Row& a, const Row& b) { return a.date > b.date; };
  const bool sorted = std::is_sorted(rows.begin(), rows.end(), newerFirst);
  if (!sorted) std::stable_sort(rows.begin(), rows.end(), newerFirst);
  std::string told = fileIsOldestFirst ? "the file is oldest first" : "the file is newest first";
  if (!sorted) told += ", with dates out of order: sorted";
  return told;
}

void orderAsFile(std::vector<Row>& rows, FileOrder fileOrder) {
  // Unknown is treated like newest first: the rows stay as they are.
  if (fileOrder == FileOrder::OldestFirst) std::reverse(rows.begin(), rows.end());
}

FileOrder orderOfDrawNumbers(const std::vector<Row>& rows) {
  // One row shows no direction, and a single missing draw number makes the answer Unknown.
  if (rows.size() < 2 ||
      std::any_of(rows.begin(), rows.end(), [](const Row& row) { return !row.hasDrawNumber(); })) {
    return FileOrder::Unknown;
  }
  const auto rising = [](const Row& a, const Row& b) { return a.drawNumber < b.drawNumber; };
  // Looks for a neighbouring pair that fails to rise; finding none means the whole file rises.
  // Gaps are fine (100, 101, 103), but two equal neighbours rule out both directions.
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
  if (row.hasDate()) mix(static_cast<std::size_t>(row.date));
  if (row.hasDrawNumber()) mix(static_cast<std::size_t>(row.drawNumber));
  for (std::size_t i = 0; i < block.numbersPerDrawing; ++i) {
    mix(static_cast<std::size_t>(block.numbers[row.first + i]));
  }
  return static_cast<std::size_t>(hash);
}

// The hash only says where to look; this comparison decides, so two drawings with the same hash
// are not mistaken for a repeat.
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
  // An open-addressing table of the rows kept so far, by index + 1 (0: a free slot); 32 bits
  // an index, as more rows than that would not fit in memory.
  std::size_t slots = 16;
  while (slots < rows.size() * 2) slots *= 2;
  // The size is a power of two, so masking with slots - 1 keeps a slot in range. It is at least
  // twice the number of rows (256 for 100 rows), so a free slot always ends the search.
  std::vector<std::uint32_t> table(slots, 0);
  std::vector<std::size_t> repeats;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Without a date or a draw number, equal numbers are two drawings, not a repeat.
    bool repeat = false;
    if (rows[i].hasDate() || rows[i].hasDrawNumber()) {
      std::size_t slot = keyHash(rows[i], block) & (slots - 1);
      // Stops at a free slot, which means a new drawing, or at an equal row, which sets repeat.
      // The entries point at kept rows, which already stand at their final places at the front.
      while (table[slot] != 0 && !(repeat = sameKey(rows[table[slot] - 1], rows[i], block))) {
        slot = (slot + 1) & (slots - 1);
      }
      // Notes the place the row is about to move to, not its present index i.
      if (!repeat) table[slot] = static_cast<std::uint32_t>(kept + 1);
    }
    if (repeat) {
      repeats.push_back(rows[i].line);
      continue;
    }
    // kept never passes i, so no row is overwritten before it has been looked at. The first of
    // several equal drawings is the one that stays.
    if (kept != i) rows[kept] = rows[i];
    ++kept;
  }
  rows.resize(kept);
  return repeats;
}

std::vector<int> numbersInOrder(const std::vector<Row>& rows, std::vector<int> numbers,
                                std::size_t numbersPerDrawing) {
  const std::size_t count = rows.size();
  // The sizes differ once a row has been dropped, and then neither shortcut applies.
  if (numbers.size() == count * numbersPerDrawing) {
    const auto inFileOrder = [&](std::size_t i) { return rows[i].first == i * numbersPerDrawing; };
    const auto reversed = [&](std::size_t i) {
      return rows[i].first == (count - 1 - i) * numbersPerDrawing;
    };
    std::size_t i = 0;
    while (i < count && inFileOrder(i)) ++i;
    if (i == count) return numbers;
    i = 0;
    while (i < count && reversed(i)) ++i;
    if (i == count) {
      // The drawings reversed, then each drawing's numbers back in their own order.
      std::reverse(numbers.begin(), numbers.end());
      // With two numbers a drawing, 1 2 3 4 5 6 has become 6 5 4 3 2 1, and this turns it into 5 6
      // 3 4 1 2.
      for (auto first = numbers.begin(); first != numbers.end();
           first += static_cast<std::ptrdiff_t>(numbersPerDrawing)) {
        std::reverse(first, first + static_cast<std::ptrdiff_t>(numbersPerDrawing));
      }
      return numbers;
    }
  }
  std::vector<int> ordered;
  ordered.reserve(count * numbersPerDrawing);
  // The general case, after a sort or a removal: copies each row's numbers from wherever they
  // stand.
  for (const Row& row : rows) {
    const auto first = numbers.begin() + static_cast<std::ptrdiff_t>(row.first);
    ordered.insert(ordered.end(), first, first + static_cast<std::ptrdiff_t>(numbersPerDrawing));
  }
  return ordered;
}

}  // namespace drawimport
