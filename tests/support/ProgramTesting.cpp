/*
 * Builds the screens, rows and tables that program tests expect, and supplies helpers to type
 * entries and compare results. Expected rows start as blanks and take text at 1-based columns, so
 * a later piece overwrites an earlier one. One byte stands for one screen cell throughout, which
 * lets whole rows be compared as strings. The drawing helpers turn plain lists into a table and
 * derive a frequency report from it.
 */
#include "tests/support/ProgramTesting.h"

#include <gtest/gtest.h>

#include "console/base/NumberText.h"
#include "tests/support/ScriptedTerminal.h"

namespace console::testing {
namespace {

// The frame goes in before the texts, so a piece placed on a border replaces it, as a title in the
// top edge does.
std::vector<std::string> expectedRows(const ScreenTexts& texts, bool framed) {
  std::vector<std::string> rows(kRows, std::string(kColumns, ' '));
  if (framed) {
    rows[0] = "\xC9" + std::string(78, '\xCD') + "\xBB";
    for (int row = 2; row <= 22; ++row) {
      rows[static_cast<std::size_t>(row - 1)] = "\xBA" + std::string(78, ' ') + "\xBA";
    }
    rows[22] = "\xC8" + std::string(78, '\xCD') + "\xBC";
  }
  for (const auto& [row, pieces] : texts) {
    for (const auto& [column, piece] : pieces) {
      rows[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1),
                                                      piece.size(), piece);
    }
  }
  return rows;
}

}  // namespace

// The row is a copy, so the caller's stays as it was. Text running past the end lengthens the row:
// "abc" at column 79 of 80 gives 81 characters, which then equals no screen row.
std::string place(std::string row, int column, std::string_view text) {
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

std::string blankRow() {
  std::string row(kColumns, ' ');
  return row;
}

std::string text(std::string_view row) { return place(blankRow(), 1, row); }

// The width counts only the cells between the corners: 78 gives a row of 80.
std::string edge(char left, int width, char right) {
  return left + std::string(static_cast<std::size_t>(width), '\xCD') + right;
}

std::string framed(int column, std::string_view inside) {
  return place(place(place(blankRow(), 1, "\xBA"), 80, "\xBA"), column, inside);
}

// Fields are written left to right, so a number too long for its field is cut by the next one.
// Values must fit in 16 bits.
std::string reportRow(int value, int hits, int partner, int count) {
  std::string row = blankRow();
  row = place(row, 6, formatNumber(static_cast<std::int16_t>(value)));
  row = place(row, 15, formatNumber(static_cast<std::int16_t>(hits)));
  row = place(row, 27, formatNumber(static_cast<std::int16_t>(partner)));
  return place(row, 38, formatNumber(static_cast<std::int16_t>(count)));
}

// Every row is compared, so a row without texts must be blank, or hold only its frame.
void expectScreen(const Screen& screen, const ScreenTexts& texts, bool framed) {
  const std::vector<std::string> expected = expectedRows(texts, framed);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(screen.rowText(row), expected[static_cast<std::size_t>(row - 1)])
        << "row " << row << ": " << rowUtf8(screen, row);
  }
}

bool marked(const Screen& screen, int row, int column) {
  return screen.cell(row, column).colors == kMarked;
}

void expectColors(const Screen& screen, int row, int first, int last, Colors colors) {
  for (int c = first; c <= last; ++c) {
    EXPECT_EQ(screen.cell(row, c).colors, colors) << "row " << row << ", column " << c;
  }
}

ScriptedTerminal& enter(ScriptedTerminal& terminal, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    terminal.type(entry + "\r");
  }
  return terminal;
}

DialogueTest::DialogueTest(std::string_view name, ProgramBody body)
    : workingDirectory_(dir_.path()), name_(name), body_(std::move(body)) {}

void DialogueTest::runProgram(ScriptedRun& run) const { runScripted(run, name_, body_); }

// Rows below the last expected one are not checked.
void DialogueTest::expectRows(const std::vector<std::string>& expected) const {
  for (int r = 1; r <= static_cast<int>(expected.size()); ++r) {
    EXPECT_EQ(row(r), expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
}

std::vector<int> frequencies(const std::vector<ToneEvent>& schedule) {
  std::vector<int> result;
  result.reserve(schedule.size());
  for (const auto& event : schedule) {
    result.push_back(event.frequencyHz);
  }
  return result;
}

// Each drawing needs at least as many values as there are positions, since the index is unchecked;
// further values are ignored.
DrawingTable drawingTable(int positions, const Drawings& drawings) {
  DrawingTable table(static_cast<std::int16_t>(drawings.size()), positions);
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    for (int p = 1; p <= positions; ++p) {
      table.at(static_cast<int>(d) + 1, p) = drawings[d][static_cast<std::size_t>(p) - 1];
    }
  }
  return table;
}

std::vector<FrequencyLine> exchangeSortReport(const DrawingTable& table, int first, int last) {
  // Stops at the first match, so a value repeated within a drawing counts once.
  const auto holds = [&](int d, int value) {
    for (int p = 1; p <= table.positions(); ++p) {
      if (table.at(d, p) == value) return true;
    }
    return false;
  };
  struct Entry {
    int partner = 0;
    int count = 0;
  };
  std::vector<FrequencyLine> lines;
  for (int v = first; v <= last; ++v) {
    int hits = 0;
    for (int d = 1; d <= table.drawingCount(); ++d) {
      hits += holds(d, v) ? 1 : 0;
    }
    // Entries 1 to k are used; entry 1 stays empty when there are no other values.
    std::vector<Entry> list(static_cast<std::size_t>(last - first) + 2);
    int k = 0;
    for (int m = first; m <= last; ++m) {
      if (m == v) continue;
      ++k;
      int together = 0;
      for (int d = 1; d <= table.drawingCount(); ++d) {
        together += holds(d, v) && holds(d, m) ? 1 : 0;
      }
      list[static_cast<std::size_t>(k)] = {m, together};
      // The list is sorted again after each addition. Only a strictly larger count moves up, so
      // the lowest partner wins a tie: with counts 1, 2, 2 for partners 2, 3, 4, partner 3
      // displaces 2 and 4 stays behind it.
      for (int i = 1; i <= k - 1; ++i) {
        for (int j = i + 1; j <= k; ++j) {
          auto& a = list[static_cast<std::size_t>(i)];
          auto& b = list[static_cast<std::size_t>(j)];
          if (a.count < b.count) std::swap(a, b);
        }
      }
    }
    lines.push_back({v, hits, list[1].partner, list[1].count});
  }
  return lines;
}

}  // namespace console::testing
