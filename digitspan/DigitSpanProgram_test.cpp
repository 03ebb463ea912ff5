/*
 * Plays whole sessions of the program on a scripted terminal and compares the last screen, the
 * exit status and the tunes with expected values. The fixture writes two small data files into a
 * temporary working directory, and each test types a game, a file name, a count and a combination,
 * followed by the answers to the questions. The helpers build the expected screens as texts placed
 * by row and column, from figures worked out by hand. A script that runs out of keys ends the
 * program with kExitInputEnded, which is how a test stops at a prompt and looks at the screen
 * there.
 */
#include "DigitSpanProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/base/NumberText.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ProgramTesting.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace digitspan {
namespace {

using console::testing::enter;
using console::testing::expectScreen;
using console::testing::marked;
using console::testing::RowTexts;
using console::testing::ScreenTexts;
using console::testing::ScriptedRun;
using console::testing::ScriptedTerminal;

// Against 1, 2, 3 every line of the report is met first by a different drawing.
constexpr std::string_view kData3 =
    "3,1,5\r\n0,1,2\r\n1,5,3\r\n2,3,4\r\n3,2,1\r\n1,2,3\r\n9,9,9\r\n";
// Against 1, 2, 3, 4 likewise.
constexpr std::string_view kData4 =
    "9,9,3,4\r\n4,3,2,1\r\n0,1,2,3\r\n1,2,3,9\r\n2,3,4,5\r\n5,2,3,4\r\n1,2,3,4\r\n";

// Gives the program the plain function form that runScripted takes; run() does not return
// normally, so the console's ending closes the session.
void runDigitSpan(console::Console& console, console::TunePlayer& tune) {
  DigitSpanProgram(console, tune).run();
}

// Columns `first` to `last` of `row` all marked, or all normal.
void expectColours(const console::Screen& screen, int row, int first, int last, bool isMarked) {
  for (int column = first; column <= last; ++column) {
    EXPECT_EQ(marked(screen, row, column), isMarked) << "row " << row << ", column " << column;
  }
}

// A one-line box from column 14 to `right` at rows top to top + 2; `tail` follows the label.
void box(ScreenTexts& texts, int top, std::string_view label, int right, std::string_view tail) {
  // The edges stand at columns 14 and `right`, so the line between them fills columns 15 to right
  // - 1: with right 54 that is 39 characters.
  const int inner = right - 15;
  texts[top].push_back(
      {14, "\xC9" + std::string(static_cast<std::size_t>(inner), '\xCD') + "\xBB"});
  texts[top + 1].push_back({14, "\xBA" + std::string(label) + std::string(tail)});
  // The right edge is placed by its column, not appended to the text, because label and answer may
  // stop short of it.
  texts[top + 1].push_back({right, "\xBA"});
  texts[top + 2].push_back(
      {14, "\xC8" + std::string(static_cast<std::size_t>(inner), '\xCD') + "\xBC"});
}

// The game box with its typed answer.
void gameBox(ScreenTexts& texts, std::string_view answer) {
  box(texts, 14, "Which digit game to run now: 3 or 4 ", 54, "? " + std::string(answer));
}

// The blanks at the end pad the question to 51 characters, the length of the combination question,
// so that both marked bars cover columns 10 to 60.
const std::string kFileQuestion = " Check another DATA* file (Yes/No) ?               ";

std::string combinationQuestion(int digits) {
  return " Search for another " + std::to_string(digits) + "-digit combination (Yes/No) ? ";
}

std::string digitPrompt(int position) {
  static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th"};
  return std::string("Enter the ") + kOrdinals[position - 1] + " digit to check : ";
}

// The numbers are joined without a separator because each one brings its own blanks: 150 takes
// five columns, as in " 150  150 ".
std::string figures(const std::vector<std::int16_t>& values) {
  std::string text;
  for (const std::int16_t value : values) {
    text += console::formatNumber(value);
  }
  return text;
}

std::string line(std::string_view label, const std::vector<std::int16_t>& values,
                 std::string_view tail = {}) {
  return "\xF9" + std::string(label) + figures(values) + std::string(tail);
}

// Expected figures of one report, each the number of drawings that go by before the first one that
// meets the condition. The figures for groups are counted in drawings as well, not in groups.
// Lists hold one figure per position or per part of the combination, in the order in which the
// line prints them.
struct ThreeDigitFigures {
  std::int16_t total, plusOne, minusOne, anyOrder;
  std::vector<std::int16_t> verticality, pairs, allDigit, firstColumns, secondColumns;
  std::int16_t triple, pair;
};

// Rows not listed here are expected to hold no report text. The file question on row 22 is left
// out because it appears only after No at the combination question; tests that get that far add it
// themselves.
ScreenTexts threeDigitReport(const ThreeDigitFigures& f) {
  const auto at2 = [](std::string text) { return RowTexts{{2, std::move(text)}}; };
  return {
      {2, at2(line("Total past drawings to play : ", {f.total}))},
      {4, at2(line("Past drawings for number+1 : ", {f.plusOne}))},
      {5, at2(line("Past drawings for number-1 : ", {f.minusOne}))},
      {7, at2(line("Front/back pairs to play: the lowest of the #s:  ", f.pairs))},
      {10, at2(line("Verticality to play: the lowest of the #s: ", f.verticality))},
      {11, at2(line("Number of drawings for digits in any order : ", {f.anyOrder}))},
      {13, at2(line("Double column to play : ", f.firstColumns, " OR - "))},
      {14, at2(line("Double column to play : ", f.secondColumns))},
      {16, at2(line("All-digit elimination to play: the lowest of the #s: ", f.allDigit))},
      {18, at2(line("Triple synchronism to play : ", {f.triple}))},
      {19, at2(line("Double synchronism to play : ", {f.pair}))},
      {21, {{10, combinationQuestion(3)}}},
  };
}

struct FourDigitFigures {
  std::int16_t total, plusOne, minusOne, anyPosition;
  std::vector<std::int16_t> verticality, pairs, threes, allDigit, firstColumns, secondColumns;
  std::int16_t triple, pair;
};

// Same layout as the three-digit report but from column 10, with one more line on row 8 for the
// front and back three digits. The " OR -" on row 13 has no blank at its end here.
ScreenTexts fourDigitReport(const FourDigitFigures& f) {
  const auto at10 = [](std::string text) { return RowTexts{{10, std::move(text)}}; };
  return {
      {2, at10(line("Total past drawings to play : ", {f.total}))},
      {4, at10(line("Past drawings for number+1 : ", {f.plusOne}))},
      {5, at10(line("Past drawings for number-1 : ", {f.minusOne}))},
      {7, at10(line("Front/back pairs to play: the lowest of the #s:  ", f.pairs))},
      {8, at10(line("Front/back 3-digits to play: the lowest of the #s: ", f.threes))},
      {10, at10(line("Verticality to play: the lowest of the #s: ", f.verticality))},
      {11, at10(line("Drawings for digits in any position : ", {f.anyPosition}))},
      {13, at10(line("Double column to play : ", f.firstColumns, " OR -"))},
      {14, at10(line("Double column to play : ", f.secondColumns))},
      {16, at10(line("All-digit elimination to play: the lowest of the #s: ", f.allDigit))},
      {18, at10(line("Triple synchronism to play : ", {f.triple}))},
      {19, at10(line("Double synchronism to play : ", {f.pair}))},
      {21, {{10, combinationQuestion(4)}}},
  };
}

// Drawing 6 is 1,2,3 itself, so the total is 5. Drawing 2 (0,1,2) becomes 1,2,3 with 1 added to
// each digit, giving 1; drawing 4 (2,3,4) does so with 1 taken away, giving 3; drawing 5 (3,2,1)
// has the digits in another order, giving 4. For the verticality, 1 first stands in column 1 in
// drawing 3, 2 in column 2 in drawing 5 and 3 in column 3 in drawing 3: 2, 4, 2. The pair figure
// is 4 because the third pair, drawings 5 and 6, is the first with each digit in its own column.
const ThreeDigitFigures kData3Against123{5,         1,      3,      4, {2, 4, 2}, {5, 5},
                                         {0, 1, 0}, {2, 4}, {4, 2}, 3, 4};
// The first drawing (9,9,3,4) already ends in 3,4, so the back pair is 0, while the front pair 1,2
// waits for drawing 4 and gives 3. The back three digits 2,3,4 come with drawing 6 and give 5.
// None of the three complete pairs has all four digits in their columns, so that figure is 3 pairs
// times 2 drawings, 6; the matching drawing 7 belongs to no pair.
const FourDigitFigures kData4Against1234{
    6, 2, 4, 1, {3, 3, 0, 0}, {3, 0}, {3, 5}, {1, 1, 0, 0}, {3, 3}, {0, 0}, 3, 6};

// Settings made by one tune carry over to the next through the state. The start tune is therefore
// scheduled first and its tones dropped, so that `tune` is worked out from the state the program
// is in when it plays it.
std::vector<console::ToneEvent> scheduleAfterStart(std::string_view tune) {
  console::TuneState state;
  (void)console::scheduleTune(
      std::string(console::kTuneFirstPhrase) + std::string(console::kTuneSecondPhrase), state);
  return console::scheduleTune(tune, state);
}

void expectTune(const std::vector<console::ToneEvent>& played,
                const std::vector<console::ToneEvent>& expected) {
  // ASSERT leaves this helper when the lengths differ, which keeps the loop from indexing past the
  // shorter list.
  ASSERT_EQ(played.size(), expected.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].frequencyHz, expected[i].frequencyHz) << i;
    EXPECT_DOUBLE_EQ(played[i].soundSeconds, expected[i].soundSeconds) << i;
  }
}

class DigitSpanProgramTest : public ::testing::Test {
 protected:
  DigitSpanProgramTest() : cwd_(dir_.path()) {
    dir_.write("DATA3", kData3);
    dir_.write("DATA4", kData4);
  }

  // The game, the file name and the count.
  static ScriptedTerminal& start(ScriptedTerminal& terminal, std::string_view game,
                                 std::string_view file, std::string_view count) {
    // Each of these answers is a line and needs Enter; the Yes/No questions take a single key, so
    // their answers are typed without one.
    return terminal.type(std::string(game) + "\r")
        .type(std::string(file) + "\r")
        .type(std::string(count) + "\r");
  }
  static void run(ScriptedRun& run) {
    console::testing::runScripted(run, "DIGITSPAN", runDigitSpan);
  }

  // The directory is declared before the object that makes it current: members are built in this
  // order and destroyed in reverse, so the directory outlives its use.
  console::testing::TempDir dir_;
  console::testing::WorkingDirectory cwd_;
};

TEST_F(DigitSpanProgramTest, HelpScreenGameBoxAndPrompts) {
  ScriptedRun r;
  r.terminal.type("3\r").type("DATA3\r").type("25");  // input ends while the count is typed
  run(r);
  EXPECT_EQ(r.status, console::kExitInputEnded);
  ScreenTexts texts{
      {5, {{10, "The program DIGITSPAN determines the ranges of past drawings "}}},
      {6, {{10, "for each eliminating condition set by the programs TARMEL and"}}},
      {7, {{10, "VOSKAN. It is useful to run this program for a month with digit"}}},
      {8, {{10, "numbers already drawn in your lottery games. Start with day 1;"}}},
      {9, {{10, "Type the number at the respective prompt ONE digit at a time and"}}},
      {10, {{10, "press <ENTER>. Let DIGITSPAN run and write down the report."}}},
      {11, {{10, "Exit the program and add the number of Day 2 in your data file."}}},
      {12, {{10, "Run DIGITSPAN again and write down the new report etc."}}},
  };
  gameBox(texts, "3");
  box(texts, 17, " Enter DATA file to process... ", 64, "? DATA3");
  // The count's prompt replaces the label's colon and final blank.
  box(texts, 20, " How many past drawings to check? 25", 64, "");
  expectScreen(r.lastScreen, texts);

  expectColours(r.lastScreen, 15, 14, 14, false);
  expectColours(r.lastScreen, 15, 15, 50, true);  // the game label only
  expectColours(r.lastScreen, 15, 51, 54, false);
  expectColours(r.lastScreen, 18, 14, 45, false);
  expectColours(r.lastScreen, 18, 46, 52, true);  // the file name's prompt and echo
  expectColours(r.lastScreen, 18, 64, 64, false);
  expectColours(r.lastScreen, 21, 14, 64, false);

  // Only the start tune has played; it is scheduled from a fresh state because nothing comes
  // before it.
  ASSERT_EQ(r.audio.plays().size(), 1U);
  console::TuneState state;
  expectTune(r.audio.plays()[0],
             console::scheduleTune("T180 O2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D", state));
}

TEST_F(DigitSpanProgramTest, OnlyThreeOrFourLeaveTheGameBox) {
  ScriptedRun r;
  // 34 begins with a valid answer but is refused as a whole. The file name has no Enter, so the
  // input ends with that box still on the screen.
  r.terminal.type("0\r").type("5\r").type("34\r").type("4\r").type("DATA4");
  run(r);
  EXPECT_EQ(r.status, console::kExitInputEnded);
  // The start tune, then the first phrase for each wrong answer.
  ASSERT_EQ(r.audio.plays().size(), 4U);
  for (std::size_t play = 1; play < 4; ++play) {
    expectTune(r.audio.plays()[play], scheduleAfterStart(console::kTuneFirstPhrase));
  }
  // The box is drawn again over the old answer; the screen is not cleared.
  EXPECT_EQ(r.lastScreen.rowText(15).substr(13, 41),
            "\xBAWhich digit game to run now: 3 or 4 ? 4\xBA");
  EXPECT_EQ(console::testing::textAt(r.lastScreen, 5, 10, 15), "The program DIG");
  EXPECT_EQ(console::testing::textAt(r.lastScreen, 18, 15, 38),
            " Enter DATA file to process... ? DATA4");
}

TEST_F(DigitSpanProgramTest, EntryScreenRowsOfEachGame) {
  struct Case {
    std::string game;
    std::string file;
    std::vector<int> rows;
  };
  for (const Case& c : {Case{"3", "DATA3", {11, 13, 15}}, Case{"4", "DATA4", {9, 11, 13, 15}}}) {
    SCOPED_TRACE(c.game);
    ScriptedRun r;
    std::vector<std::string> typed{"7", "-1", "12", "0"};
    // Leaves all positions but the last, whose 9 is typed without Enter. The input then ends
    // inside the last prompt and the entry screen is still there to compare.
    typed.resize(c.rows.size() - 1);
    enter(start(r.terminal, c.game, c.file, "7"), typed).type("9");
    run(r);
    EXPECT_EQ(r.status, console::kExitInputEnded);
    typed.emplace_back("9");
    ScreenTexts texts;
    for (std::size_t p = 0; p < c.rows.size(); ++p) {
      texts[c.rows[p]] = {{10, digitPrompt(static_cast<int>(p + 1)) + "? " + typed[p]}};
      // The prompt takes columns 10 to 40 and "? " the next two, so column 43 is the first typed
      // character: prompt and echo are both marked.
      expectColours(r.lastScreen, c.rows[p], 10, 43, true);
      expectColours(r.lastScreen, c.rows[p], 9, 9, false);
    }
    expectScreen(r.lastScreen, texts);
  }
}

// The report screen of each game, then No and No.
TEST_F(DigitSpanProgramTest, ReportScreens) {
  struct Case {
    std::string_view name;
    std::string game;
    std::string count;
    std::vector<std::string> digits;
    std::string no;  // the answer to both questions
    ScreenTexts report;
  };
  const std::vector<Case> cases = {
      {"three digits", "3", "7", {"1", "2", "3"}, "n", threeDigitReport(kData3Against123)},
      {"four digits", "4", "7", {"1", "2", "3", "4"}, "N", fourDigitReport(kData4Against1234)},
      // Searches that find nothing still print every line.
      {"three digits never drawn",
       "3",
       "7",
       {"8", "8", "8"},
       "n",
       threeDigitReport({7, 7, 6, 7, {7, 7, 7}, {7, 7}, {7, 7, 7}, {7, 7}, {7, 7}, 6, 6})},
      // No drawings: the file is still opened, every figure is 0.
      {"no drawings",
       "4",
       "0",
       {"1", "2", "3", "4"},
       "n",
       fourDigitReport(
           {0, 0, 0, 0, {0, 0, 0, 0}, {0, 0}, {0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0}, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun r;
    enter(start(r.terminal, c.game, "DATA" + c.game, c.count), c.digits).type(c.no).type(c.no);
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal);
    ScreenTexts texts = c.report;
    texts[22] = {{10, kFileQuestion}};
    expectScreen(r.lastScreen, texts);
    // The report must be back in the normal colour after the marked entry prompts, while both
    // questions are marked over their full 51 columns.
    expectColours(r.lastScreen, 2, 2, 40, false);
    expectColours(r.lastScreen, 21, 10, 60, true);
    expectColours(r.lastScreen, 22, 10, 60, true);
    expectColours(r.lastScreen, 21, 61, 61, false);
  }
}

TEST_F(DigitSpanProgramTest, FourDigitFiguresRunPastTheRightEdgeAsNumbersWrap) {
  std::string lines;
  // Read four at a time across the line ends, the 600 numbers make exactly 150 drawings. None of
  // them holds a 5, 6, 7 or 8, so each all-digit figure is 150, wide enough to push the fourth one
  // off the row.
  for (int i = 0; i < 200; ++i) {
    lines += "1,2,3\r\n";
  }
  dir_.write("LONG", lines);
  ScriptedRun r;
  enter(start(r.terminal, "4", "LONG", "150"), {"5", "6", "7", "8"}).type("n").type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  // Three figures fill columns 64 to 78; the fourth does not fit and starts the next row.
  EXPECT_EQ(console::testing::textAt(r.lastScreen, 16, 64, 17), " 150  150  150  \xBA");
  // The wrapped figure starts at column 1 and so takes the place of the frame's left edge.
  EXPECT_EQ(console::testing::textAt(r.lastScreen, 17, 1, 5), " 150 ");
}

TEST_F(DigitSpanProgramTest, CombinationQuestionAnswers) {
  // y or Y: a new entry screen against the same tables.
  for (const std::string_view yes : {"y", "Y"}) {
    SCOPED_TRACE(yes);
    ScriptedRun r;
    // The first combination finds almost nothing, so any figure or digit left over from it would
    // show in the second report.
    enter(start(r.terminal, "3", "DATA3", "7"), {"8", "8", "8"}).type(yes);
    enter(r.terminal, {"1", "2", "3"}).type("n").type("n");
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal);
    ScreenTexts texts = threeDigitReport(kData3Against123);
    texts[22] = {{10, kFileQuestion}};
    expectScreen(r.lastScreen, texts);
  }
  // Any other key, Enter and an arrow key included: the second phrase and the question again.
  for (const std::string_view other : {std::string_view("x"), std::string_view("\r"),
                                       console::testing::kUp, console::testing::kF1}) {
    ScriptedRun r;
    enter(start(r.terminal, "3", "DATA3", "7"), {"1", "2", "3"}).type(other);
    run(r);
    EXPECT_EQ(r.status, console::kExitInputEnded);
    ASSERT_EQ(r.audio.plays().size(), 2U);
    expectTune(r.audio.plays()[1], scheduleAfterStart(console::kTuneSecondPhrase));
    // The input ends while the question is asked again, so the report is unchanged and row 22 has
    // no file question yet.
    expectScreen(r.lastScreen, threeDigitReport(kData3Against123));
  }
}

TEST_F(DigitSpanProgramTest, FileQuestionAnswers) {
  // n or N ends the program; nothing more is written.
  for (const std::string_view no : {"n", "N"}) {
    ScriptedRun r;
    enter(start(r.terminal, "3", "DATA3", "7"), {"1", "2", "3"}).type("n").type(no);
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal) << no;
    ScreenTexts texts = threeDigitReport(kData3Against123);
    texts[22] = {{10, kFileQuestion}};
    expectScreen(r.lastScreen, texts);
    EXPECT_EQ(r.lastScreen.cursorRow(), 23) << "no line end after the answer";
  }
  // Any other key: the second phrase and the question again, at the same place.
  for (const std::string_view other :
       {std::string_view("x"), std::string_view("\r"), console::testing::kUp}) {
    ScriptedRun r;
    // The last n is needed to end the program normally; it also shows that the refused key did not
    // count as an answer.
    enter(start(r.terminal, "3", "DATA3", "7"), {"1", "2", "3"}).type("n").type(other).type("n");
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal);
    ASSERT_EQ(r.audio.plays().size(), 2U);
    expectTune(r.audio.plays()[1], scheduleAfterStart(console::kTuneSecondPhrase));
    ScreenTexts texts = threeDigitReport(kData3Against123);
    texts[22] = {{10, kFileQuestion}};
    expectScreen(r.lastScreen, texts);
  }
  // y or Y: the game box alone on a cleared screen.
  for (const std::string_view yes : {"y", "Y"}) {
    ScriptedRun r;
    enter(start(r.terminal, "3", "DATA3", "7"), {"1", "2", "3"}).type("n").type(yes).type("4");
    run(r);
    EXPECT_EQ(r.status, console::kExitInputEnded);
    ScreenTexts texts;
    gameBox(texts, "4");
    // No frame is expected: it is drawn with the help screen, which is shown once before the
    // loops, and the screen is cleared before the game is asked again.
    expectScreen(r.lastScreen, texts, false);
  }
}

TEST_F(DigitSpanProgramTest, AnotherFileLoadsItAnewWithTheOtherGamesDigitCount) {
  // The three-digit file read four numbers at a time: 3,1,5,0 / 1,2,1,5 / 3,2,3,4 /
  // 3,2,1,1 / 2,3,9,9; its groups of three and two the same way.
  ScriptedRun r;
  enter(start(r.terminal, "3", "DATA3", "7"), {"1", "2", "3"}).type("n").type("y");
  // Five is the most the file allows here: its 21 numbers give five drawings of four, with one
  // number left over.
  enter(start(r.terminal, "4", "DATA3", "5"), {"3", "2", "3", "4"}).type("n").type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  // The third drawing, 3,2,3,4, is the combination, so the total is 2. It also lies in the first
  // group of three, giving 0, but in the second group of two, giving 2.
  ScreenTexts texts = fourDigitReport(
      {2, 5, 5, 2, {0, 1, 2, 2}, {2, 2}, {2, 2}, {0, 1, 0, 2}, {0, 1}, {2, 2}, 0, 2});
  texts[22] = {{10, kFileQuestion}};
  expectScreen(r.lastScreen, texts);
}

TEST_F(DigitSpanProgramTest, BadFileNameShowsRecoveryAfterTheCountThenLoads) {
  ScriptedRun r;
  // The wrong name is noticed only after the count, because the file is first opened when the
  // tables are loaded. One new name and one key are enough for all three passes: if the corrected
  // name were not kept, the second pass would ask again and use up the digits typed for the
  // combination.
  r.terminal.type("3\r").type("NOSUCH\r").type("7\r").type("DATA3\r").type("k");
  enter(r.terminal, {"1", "2", "3"}).type("n").type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  ScreenTexts texts = threeDigitReport(kData3Against123);
  texts[22] = {{10, kFileQuestion}};
  expectScreen(r.lastScreen, texts);

  // With nothing to read the file is opened all the same.
  ScriptedRun empty;
  // The script holds nothing for the recovery, so the input ends there and the message stays on
  // the screen.
  start(empty.terminal, "3", "NOSUCH", "0");
  run(empty);
  EXPECT_EQ(empty.status, console::kExitInputEnded);
  const std::string notFound = " *** ERROR = Bad file name or path not found ***";
  EXPECT_EQ(console::testing::textAt(empty.lastScreen, 11, 15, static_cast<int>(notFound.size())),
            notFound);

  ScriptedRun badName;
  // A name that is not well formed gets a message of its own, different from that for a file that
  // is not found.
  start(badName.terminal, "4", "A+B", "3");
  run(badName);
  EXPECT_EQ(console::testing::textAt(badName.lastScreen, 11, 15, 30),
            " *** ERROR = Bad file name ***");
}

TEST_F(DigitSpanProgramTest, FatalEndings) {
  // The file holds 7 drawings, so a count of 8 runs out of data in the first pass, while -1 fails
  // before anything is read. The messages are compared up to the address, whose value is left
  // open.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"8", "Input past end of file in module DIGITSPAN at address "},
      {"-1", "Subscript out of range in module DIGITSPAN at address "},
  };
  for (const auto& [count, message] : cases) {
    SCOPED_TRACE(count);
    ScriptedRun r;
    start(r.terminal, "3", "DATA3", count);
    run(r);
    EXPECT_EQ(r.status, console::kExitError);
    const std::string screen = console::testing::screenUtf8(r.lastScreen);
    EXPECT_NE(screen.find(message), std::string::npos) << screen;
    EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos);
    // Both errors strike during loading, so the entry screen must not have been reached.
    EXPECT_EQ(screen.find("Enter the 1st"), std::string::npos);
  }
}

}  // namespace
}  // namespace digitspan
