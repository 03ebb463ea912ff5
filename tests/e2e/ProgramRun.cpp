/*
 * Builds what the end-to-end tests expect to see and checks how a run ended. A data file goes
 * through firstDrawings into frequencyRows, which counts by plain nested loops and lays the
 * figures out in fixed columns, ready to compare with rows of the screen. The two exit checks
 * drive a PtyHarness to its end before they look at status and modes. A failed ASSERT in them
 * leaves only the helper, so the calling test runs on.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

bool holds(const std::vector<int>& drawing, int value) {
  for (const int n : drawing) {
    if (n == value) return true;
  }
  return false;
}

// The number format: sign place, digits, one blank.
std::string numberText(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string at(std::string row, int column, const std::string& text) {
  // Columns count from 1, so column 6 keeps five characters before the text; a longer row is cut
  // there, a shorter one padded.
  row.resize(static_cast<std::size_t>(column - 1), ' ');
  return row + text;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

PtyHarness::Options inDir(const std::string& workDir) {
  PtyHarness::Options options;
  options.rows = 26;
  options.workDir = workDir;
  return options;
}

std::string repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

std::string framedRow(int column, std::string_view text) {
  int width = 0;
  for (const char byte : text) {
    // UTF-8 continuation bytes (10xxxxxx) take no column of their own: "║" is three bytes but
    // counts as one.
    width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  }
  // The borders take columns 1 and 80. "AB" at column 5 gets 3 blanks before it and 78 - 3 - 2 =
  // 73 after it.
  return "║" + repeat(" ", column - 2) + std::string(text) +
         repeat(" ", 78 - (column - 2) - width) + "║";
}

void expectCleanExit(PtyHarness& run) {
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_FALSE(run.screen().usedAlternateScreen());
}

void expectFatalExit(PtyHarness& run) {
  using namespace std::chrono_literals;
  // The key is read after a short pause that discards keys typed before it: press until taken.
  for (int press = 0; press < 10 && !run.exited(); ++press) {
    std::this_thread::sleep_for(400ms);
    run.type(" ");
    run.waitForExit(1s);
  }
  ASSERT_TRUE(run.exited()) << run.screen().text();
  EXPECT_NE(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
}

std::vector<std::vector<int>> firstDrawings(const std::string& path, int count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<int>> drawings;
  std::string line;
  while (static_cast<int>(drawings.size()) < count && std::getline(in, line)) {
    std::vector<int> numbers;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) {
      // A field that does not start with a number makes stoi throw, which fails the test; an empty
      // line gives an empty drawing.
      numbers.push_back(std::stoi(field));
    }
    drawings.push_back(numbers);
  }
  return drawings;
}

std::vector<std::string> frequencyRows(const std::vector<std::vector<int>>& drawings, int first,
                                       int last) {
  std::vector<std::string> rows;
  for (int v = first; v <= last; ++v) {
    int hits = 0;
    for (const auto& drawing : drawings) hits += holds(drawing, v) ? 1 : 0;
    int partner = 0;
    // Starting below zero lets the first other value win even with no drawing together; the strict
    // comparison further down then keeps the lowest value on a tie.
    int best = -1;
    for (int m = first; m <= last; ++m) {
      if (m == v) continue;
      int together = 0;
      for (const auto& drawing : drawings) {
        together += holds(drawing, v) && holds(drawing, m) ? 1 : 0;
      }
      if (together > best) {
        best = together;
        partner = m;
      }
    }
    // The sign place stands in the named column and the digits start one further: value 7 has its
    // blank in column 6 and its digit in column 7.
    std::string row = at("", 6, numberText(v));
    row = at(row, 15, numberText(hits));
    row = at(row, 27, numberText(partner));
    rows.push_back(trimmed(at(row, 38, numberText(best))));
  }
  return rows;
}

}  // namespace e2e
