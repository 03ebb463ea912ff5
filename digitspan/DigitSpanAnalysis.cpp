/*
 * Measures one combination against the drawing and group tables in three layers. The conditions
 * look at a single drawing, the searches bind a condition to a table and pass it to a skip count
 * template, and the two range functions fill a report from those searches. Nothing is kept between
 * calls, so the order in which figures are filled in does not matter.
 */
#include "DigitSpanAnalysis.h"

#include <algorithm>

namespace digitspan {
namespace {

// Positions count from 1 and spans from 0; position 0 would wrap to a huge index.
std::size_t slot(int position) { return static_cast<std::size_t>(position - 1); }

}  // namespace

// Both ends are included, so first equal to last tests a single column. The positions must exist
// in the drawing as well as in the combination.
bool matchesInPlace(Drawing drawing, const DigitCombination& combination, int first, int last) {
  for (int p = first; p <= last; ++p) {
    if (drawing[slot(p)] != combination.at(p)) {
      return false;
    }
  }
  return true;
}

// The shift is added to the drawing, not to the combination: 0,1,2 with shift 1 matches 1,2,3. The
// drawing's size sets how many positions are compared.
bool matchesShifted(Drawing drawing, const DigitCombination& combination, int shift) {
  for (int p = 1; p <= static_cast<int>(drawing.size()); ++p) {
    // In int, so that 32767 + 1 stays 32768 and never equals a 16-bit digit.
    if (int{drawing[slot(p)]} + shift != int{combination.at(p)}) {
      return false;
    }
  }
  return true;
}

bool holds(Drawing drawing, std::int16_t value) {
  return std::find(drawing.begin(), drawing.end(), value) != drawing.end();
}

// Each digit is looked for in the whole drawing and uses nothing up. For 1,1,2 against 2,1,1 both
// 1s are found at the same place, and the result is true.
bool holdsAll(Drawing drawing, const DigitCombination& combination) {
  for (int p = 1; p <= static_cast<int>(drawing.size()); ++p) {
    if (!holds(drawing, combination.at(p))) {
      return false;
    }
  }
  return true;
}

// The skip count passes drawing numbers from 1, which is also how the table is indexed.
std::int16_t inPlaceSkipCount(const console::DrawingTable& drawings,
                              const DigitCombination& combination, int first, int last) {
  return skipCount(drawings.drawingCount(), [&](int i) {
    return matchesInPlace(drawings.drawing(i), combination, first, last);
  });
}

std::int16_t shiftedSkipCount(const console::DrawingTable& drawings,
                              const DigitCombination& combination, int shift) {
  return skipCount(drawings.drawingCount(),
                   [&](int i) { return matchesShifted(drawings.drawing(i), combination, shift); });
}

std::int16_t holdsAllSkipCount(const console::DrawingTable& drawings,
                               const DigitCombination& combination) {
  return skipCount(drawings.drawingCount(),
                   [&](int i) { return holdsAll(drawings.drawing(i), combination); });
}

std::int16_t digitSkipCount(const console::DrawingTable& drawings, std::int16_t digit) {
  return skipCount(drawings.drawingCount(),
                   [&](int i) { return holds(drawings.drawing(i), digit); });
}

// The result is in drawings, not groups: if group 3 is the first to meet the condition, 3 * (3 -
// 1) = 6.
std::int16_t tripleSynchronismSkipCount(const console::GroupedTable& triples,
                                        const DigitCombination& combination) {
  return tripleSkipCount(triples.groupCount(),
                         [&](int g) { return inSynchronism(triples, g, combination); });
}

std::int16_t pairSynchronismSkipCount(const console::GroupedTable& pairs,
                                      const DigitCombination& combination) {
  return pairSkipCount(pairs.groupCount(),
                       [&](int r) { return inSynchronism(pairs, r, combination); });
}

// The tables must have three positions, because the column and pair searches name positions 1 to 3
// outright. The groups should come from the same drawings, or their figures would not compare with
// the others.
ThreeDigitRanges threeDigitRanges(const DigitTables& tables, const DigitCombination& combination) {
  const console::DrawingTable& d = tables.drawings;
  // One column is an in-place match from p to p.
  const auto column = [&](int p) { return inPlaceSkipCount(d, combination, p, p); };
  ThreeDigitRanges r;
  r.total = inPlaceSkipCount(d, combination, 1, 3);
  r.numberPlusOne = shiftedSkipCount(d, combination, 1);
  r.numberMinusOne = shiftedSkipCount(d, combination, -1);
  r.anyOrder = holdsAllSkipCount(d, combination);
  r.verticality = {column(1), column(2), column(3)};
  // With three digits the two pairs overlap in position 2.
  r.frontBackPairs = {inPlaceSkipCount(d, combination, 1, 2),
                      inPlaceSkipCount(d, combination, 2, 3)};
  r.allDigit = {digitSkipCount(d, combination.at(1)), digitSkipCount(d, combination.at(2)),
                digitSkipCount(d, combination.at(3))};
  // These repeat the verticality figures in pairs, with column 2 in both.
  r.doubleColumnFirst = {column(1), column(2)};
  r.doubleColumnSecond = {column(2), column(3)};
  r.tripleSynchronism = tripleSynchronismSkipCount(tables.triples, combination);
  r.doubleSynchronism = pairSynchronismSkipCount(tables.pairs, combination);
  return r;
}

// Works like threeDigitRanges for tables of four positions. Here the pairs split the drawing into
// 1-2 and 3-4 without overlap, while the two triples share positions 2 and 3.
FourDigitRanges fourDigitRanges(const DigitTables& tables, const DigitCombination& combination) {
  const console::DrawingTable& d = tables.drawings;
  const auto column = [&](int p) { return inPlaceSkipCount(d, combination, p, p); };
  FourDigitRanges r;
  r.total = inPlaceSkipCount(d, combination, 1, 4);
  r.numberPlusOne = shiftedSkipCount(d, combination, 1);
  r.numberMinusOne = shiftedSkipCount(d, combination, -1);
  r.anyPosition = holdsAllSkipCount(d, combination);
  r.verticality = {column(1), column(2), column(3), column(4)};
  r.frontBackPairs = {inPlaceSkipCount(d, combination, 1, 2),
                      inPlaceSkipCount(d, combination, 3, 4)};
  r.frontBackTriples = {inPlaceSkipCount(d, combination, 1, 3),
                        inPlaceSkipCount(d, combination, 2, 4)};
  r.allDigit = {digitSkipCount(d, combination.at(1)), digitSkipCount(d, combination.at(2)),
                digitSkipCount(d, combination.at(3)), digitSkipCount(d, combination.at(4))};
  r.doubleColumnFirst = {column(1), column(2)};
  r.doubleColumnSecond = {column(3), column(4)};
  r.tripleSynchronism = tripleSynchronismSkipCount(tables.triples, combination);
  r.doubleSynchronism = pairSynchronismSkipCount(tables.pairs, combination);
  return r;
}

}  // namespace digitspan
