/*
 * Checks the text screen's model of 25 rows by 80 columns: wrapping, scrolling, number output,
 * tabs, cursor placement, clearing and the calls to its observers. A test places the cursor with
 * locate(), prints, and then reads back characters, colours and cursor. Rows and columns count
 * from 1, and column 81 means that the row is full and the wrap is still pending. Rows 1 to 24
 * scroll while row 25 stays in place, which many of the expected row numbers rest on.
 */
#include "console/screen/Screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace console {
namespace {

// The column may be 81, one past the last, while a wrap is pending.
struct Position {
  int row;
  int column;
};

Position cursor(const Screen& screen) { return {screen.cursorRow(), screen.cursorColumn()}; }

// Columns count from 1 but substr from 0, hence the subtraction. A length that runs past column 80
// gives a shorter string and does not go on into the next row.
std::string cells(const Screen& screen, int row, int column, int length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
}

TEST(ScreenWrap, TextRunsOnToTheNextRowCharacterByCharacter) {
  Screen screen;
  ASSERT_TRUE(screen.locate(5, 79));
  screen.printText("abc", PrintEnd::Stay);
  EXPECT_EQ(cells(screen, 5, 79, 2), "ab");
  EXPECT_EQ(cells(screen, 6, 1, 1), "c");
  EXPECT_EQ(cursor(screen).row, 6);
  EXPECT_EQ(cursor(screen).column, 2);
}

// The 80th character leaves the cursor at column 81 of row 10. The new line uses up that pending
// wrap, so the cursor lands on row 11, not 12.
TEST(ScreenWrap, FullRowThenNewLineLeavesNoEmptyRow) {
  Screen screen;
  ASSERT_TRUE(screen.locate(10, 1));
  screen.printText(std::string(80, 'x'), PrintEnd::NewLine);
  EXPECT_EQ(cursor(screen).row, 11);
  EXPECT_EQ(cursor(screen).column, 1);
}

TEST(ScreenWrap, CharacterInColumn80LeavesTheWrapPending) {
  Screen screen;
  ASSERT_TRUE(screen.locate(3, 80));
  screen.printText("|", PrintEnd::Stay);
  EXPECT_EQ(cursor(screen).row, 3);
  EXPECT_EQ(cursor(screen).column, 81);
  screen.printText("", PrintEnd::NewLine);  // moves down one row only
  EXPECT_EQ(cursor(screen).row, 4);
  EXPECT_EQ(cursor(screen).column, 1);
  ASSERT_TRUE(screen.locate(7, 80));
  screen.printText("|", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(9, 5));  // placing the cursor ends the pending wrap
  screen.printText("y", PrintEnd::Stay);
  EXPECT_EQ(cells(screen, 9, 5, 1), "y");
  EXPECT_EQ(cells(screen, 8, 1, 1), " ");
}

// "bottom" moves up with its row to 23 and the cursor stays on 24, now blank.
TEST(ScreenScroll, NewLineOnRow24ScrollsRows1To24AndKeepsRow25) {
  Screen screen;
  ASSERT_TRUE(screen.locate(1, 1));
  screen.printText("top", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(2, 1));
  screen.printText("second", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(25, 1));
  screen.printText("status", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(24, 1));
  screen.printText("bottom", PrintEnd::NewLine);
  EXPECT_EQ(cells(screen, 1, 1, 6), "second");
  EXPECT_EQ(cells(screen, 23, 1, 6), "bottom");
  EXPECT_EQ(cells(screen, 24, 1, 6), "      ");
  EXPECT_EQ(cells(screen, 25, 1, 6), "status");
  EXPECT_EQ(cursor(screen).row, 24);
  EXPECT_EQ(screen.scrollCount(), 1U);
}

// Row 25 is outside the scrolled part: its text stays, while "last" moves from row 24 to 23 and
// the cursor goes up to row 24.
TEST(ScreenScroll, NewLineOnRow25ScrollsAndLandsOnRow24) {
  Screen screen;
  ASSERT_TRUE(screen.locate(24, 1));
  screen.printText("last", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(25, 1));
  screen.printText("status", PrintEnd::NewLine);
  EXPECT_EQ(cursor(screen).row, 24);
  EXPECT_EQ(cursor(screen).column, 1);
  EXPECT_EQ(cells(screen, 23, 1, 4), "last");
  EXPECT_EQ(cells(screen, 25, 1, 6), "status");
}

// Far more scrolls than rows: every row, row 25 too, still shows what was printed on it.
TEST(ScreenScroll, ManyScrollsKeepTheRowsInOrder) {
  Screen screen;
  ASSERT_TRUE(screen.locate(25, 1));
  screen.printText("status", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(1, 1));
  for (int line = 1; line <= 100; ++line) {
    screen.printText("line " + std::to_string(line), PrintEnd::NewLine);
  }
  for (int row = 1; row <= 23; ++row) {
    const std::string line = "line " + std::to_string(77 + row);
    // Padding to nine characters also checks that nothing of an earlier, longer text is left
    // behind the number.
    EXPECT_EQ(cells(screen, row, 1, 9), line + std::string(9 - line.size(), ' ')) << "row " << row;
  }
  EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
  EXPECT_EQ(cells(screen, 25, 1, 6), "status");
  EXPECT_EQ(screen.scrollCount(), 77U);
}

// The new bottom row takes the colours set at the time of the scroll, even though nothing is
// printed on it.
TEST(ScreenScroll, ScrolledRowIsBlankInTheCurrentColours) {
  Screen screen;
  screen.setColors(kMarked);
  ASSERT_TRUE(screen.locate(24, 1));
  screen.newLine();
  EXPECT_EQ(screen.cell(24, 40).colors, kMarked);
  EXPECT_EQ(screen.cell(24, 40).ch, ' ');
}

// One number printed at a column of row 1 on a new screen, with the text and the cursor expected
// afterwards.
struct NumberCase {
  std::int16_t value;
  int column;
  std::string text;  // the characters written, from where they start
  Position start;    // where the first character lands (row 1 unless moved)
  Position after;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " at column " << c.column; }

class ScreenNumber : public ::testing::TestWithParam<NumberCase> {};

// A number takes a sign or blank, its digits and a blank, and moves to a new row as a whole if
// that does not fit. " 5 " needs three columns: from 78 it fills 78 to 80 and leaves the cursor at
// 81, from 79 it starts at column 1 of row 2.
TEST_P(ScreenNumber, IsSignDigitsBlankAndNeverSplit) {
  const NumberCase& c = GetParam();
  Screen screen;
  ASSERT_TRUE(screen.locate(1, c.column));
  screen.printNumber(c.value, PrintEnd::Stay);
  EXPECT_EQ(cells(screen, c.start.row, c.start.column, static_cast<int>(c.text.size())), c.text);
  EXPECT_EQ(cursor(screen).row, c.after.row);
  EXPECT_EQ(cursor(screen).column, c.after.column);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenNumber,
    ::testing::Values(NumberCase{7, 1, " 7 ", {1, 1}, {1, 4}},
                      NumberCase{0, 1, " 0 ", {1, 1}, {1, 4}},
                      NumberCase{-3, 1, "-3 ", {1, 1}, {1, 4}},
                      NumberCase{-12, 10, "-12 ", {1, 10}, {1, 14}},
                      NumberCase{32767, 1, " 32767 ", {1, 1}, {1, 8}},
                      NumberCase{-32768, 1, "-32768 ", {1, 1}, {1, 8}},
                      NumberCase{5, 79, " 5 ", {2, 1}, {2, 4}},   // two columns left: new row
                      NumberCase{5, 78, " 5 ", {1, 78}, {1, 81}}  // fits, wrap pending
                      ));

TEST(ScreenNumberTest, NumberStartingInColumnOneMaySplitOnlyThere) {
  Screen screen;
  ASSERT_TRUE(screen.locate(1, 80));
  screen.printText("x", PrintEnd::Stay);  // pending wrap: zero columns left
  screen.printNumber(12, PrintEnd::Stay);
  EXPECT_EQ(cells(screen, 2, 1, 4), " 12 ");
}

TEST(ScreenTab, MovesForwardWithBlanksOrStartsANewLine) {
  Screen screen;
  ASSERT_TRUE(screen.locate(3, 10));
  // Column 5 lies behind column 10, so the tab goes to row 4 first and then forward.
  screen.tabTo(5);
  EXPECT_EQ(cursor(screen).row, 4);
  EXPECT_EQ(cursor(screen).column, 5);
  screen.tabTo(5);  // already there: nothing written
  EXPECT_EQ(cursor(screen).column, 5);
  screen.tabTo(85);  // counts modulo 80: column 5 again
  EXPECT_EQ(cursor(screen).row, 4);
  EXPECT_EQ(cursor(screen).column, 5);
  // The target becomes column 1, which is behind column 5, so another new line follows.
  screen.tabTo(-4);  // below 1 counts as 1
  EXPECT_EQ(cursor(screen).row, 5);
  EXPECT_EQ(cursor(screen).column, 1);
}

TEST(ScreenTab, WritesBlanksInTheCurrentColours) {
  Screen screen;
  screen.setColors(kMarked);
  // Blanks are written to columns 1 to 3. The target column is where the cursor stops, so its cell
  // keeps its old colours.
  screen.tabTo(4);
  EXPECT_EQ(screen.cell(1, 3).colors, kMarked);
  EXPECT_EQ(screen.cell(1, 4).colors, kNormal);
}

// Both ends of the ranges are tried: 0 and one past the last are refused, while the corner at row
// 25, column 80 is accepted.
TEST(ScreenLocate, RefusesPositionsOutsideTheScreen) {
  Screen screen;
  EXPECT_FALSE(screen.locate(26, 1));
  EXPECT_FALSE(screen.locate(0, 1));
  EXPECT_FALSE(screen.locate(1, 81));
  EXPECT_FALSE(screen.locate(1, 0));
  EXPECT_TRUE(screen.locate(25, 80));
}

// Unlike a scroll, clearing also blanks row 25.
TEST(ScreenClear, BlanksEveryRowInTheCurrentColoursAndHomes) {
  Screen screen;
  ASSERT_TRUE(screen.locate(25, 3));
  screen.printText("x", PrintEnd::Stay);
  screen.setColors(kMarked);
  screen.clear();
  EXPECT_EQ(screen.cell(25, 3).ch, ' ');
  EXPECT_EQ(screen.cell(25, 3).colors, kMarked);
  EXPECT_EQ(cursor(screen).row, 1);
  EXPECT_EQ(cursor(screen).column, 1);
}

// Notes each call as a line of text, so that one comparison checks the contents as well as the
// order of scrolls and clears.
class RecordingObserver : public ScreenObserver {
 public:
  void rowScrolledOff(const Row& row) override {
    std::string text;
    for (const Cell& c : row) {
      text.push_back(static_cast<char>(c.ch));
    }
    // Trailing blanks are cut off. For a blank row find_last_not_of returns npos, and adding 1
    // wraps it to 0, which gives an empty text.
    events.push_back("scroll:" + text.substr(0, text.find_last_not_of(' ') + 1));
  }
  // Reads row 1 during the call, which shows that the old contents are still there when observers
  // are told.
  void aboutToClear(const Screen& screen) override {
    events.push_back("clear:" + screen.rowText(1).substr(0, 3));
  }
  std::vector<std::string> events;
};

TEST(ScreenObserverTest, EveryObserverSeesRowsLeavingTheTopAndScreensBeforeClearing) {
  Screen screen;
  RecordingObserver live;
  RecordingObserver transcript;
  screen.addObserver(live);
  screen.addObserver(transcript);
  // The first 23 of the 25 lines fill rows 1 to 23; the last two scroll r0 and r1 off, so r2 is on
  // row 1 when the screen is cleared.
  for (int i = 0; i < 25; ++i) {
    screen.printText("r" + std::to_string(i), PrintEnd::NewLine);
  }
  screen.clear();
  const std::vector<std::string> expected = {"scroll:r0", "scroll:r1", "clear:r2 "};
  EXPECT_EQ(live.events, expected);
  EXPECT_EQ(transcript.events, expected);
  // After removal a further clear must reach no observer, so the count stays at the three events
  // from before.
  screen.removeObservers();
  screen.clear();
  EXPECT_EQ(live.events.size(), 3U);
}

}  // namespace
}  // namespace console
