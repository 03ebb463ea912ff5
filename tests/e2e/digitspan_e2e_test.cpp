// DIGITSPAN in a pseudo-terminal: one round of each game on a small data file, the report
// checked on the screen a terminal emulator shows.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "PtyHarness.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Against 1, 2, 3 (and 1, 2, 3, 4) every line of the report is met first by a different
// drawing.
constexpr std::string_view kData3 =
    "3,1,5\r\n0,1,2\r\n1,5,3\r\n2,3,4\r\n3,2,1\r\n1,2,3\r\n9,9,9\r\n";
// The exact 1,2,3,4 is the seventh and last line, so startGame's count of 7 is just enough to
// reach it.
constexpr std::string_view kData4 =
    "9,9,3,4\r\n4,3,2,1\r\n0,1,2,3\r\n1,2,3,9\r\n2,3,4,5\r\n5,2,3,4\r\n1,2,3,4\r\n";

// The data files in a folder of their own.
struct DataDir : console::testing::TempDir {
  // The names must stay "DATA" plus the game's digit, as the test builds the name it types from
  // Round::game.
  DataDir() {
    write("DATA3", kData3);
    write("DATA4", kData4);
  }
};

struct ReportRow {
  int row;
  std::string text;
};

// Compares whole rows, so stray text beside a report line fails too. EXPECT lets the remaining
// rows be checked after a mismatch.
void expectRows(const e2e::VtermScreen& screen, int column, const std::vector<ReportRow>& rows) {
  for (const ReportRow& expected : rows) {
    EXPECT_EQ(screen.rowText(expected.row), e2e::framedRow(column, expected.text))
        << "row " << expected.row << "\n"
        << screen.text();
  }
}

// Game, file and count; the entry screen follows.
void startGame(e2e::PtyHarness& run, std::string_view game, std::string_view file) {
  // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  ASSERT_TRUE(run.waitForText("Which digit game to run now: 3 or 4 ?", 10s)) << run.screen().text();
  run.type(std::string(game) + "\r");
  ASSERT_TRUE(run.waitForText("Enter DATA file to process... ?")) << run.screen().text();
  run.type(std::string(file) + "\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to check?")) << run.screen().text();
  run.type("7\r");
  ASSERT_TRUE(run.waitForText("Enter the 1st digit to check : ?")) << run.screen().text();
}

void expectEndsNormally(e2e::PtyHarness& run) {
  ASSERT_TRUE(run.waitForText("Check another DATA* file (Yes/No) ?")) << run.screen().text();
  run.type("n");
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
}

// One case of the test. game also forms the file name and the search question, and name becomes
// the test's suffix, so it must be unique and made of letters, digits or underscores.
struct Round {
  std::string name;
  std::string game;
  std::string digits;  // typed, each with Enter
  int column;          // where the report's lines start
  std::vector<ReportRow> report;
};

class DigitSpanE2e : public ::testing::TestWithParam<Round> {};

TEST_P(DigitSpanE2e, RoundShowsTheReportOfTheDataFile) {
  const Round& round = GetParam();
  // Declared before the harness and so destroyed after it: the folder is the program's working
  // directory and holds the file it reads.
  const DataDir data;
  e2e::PtyHarness run({e2e::binary("digitspan")}, e2e::inDir(data.path()));
  // The start tune (about 3.4 s) sounds before the help screen is drawn.
  ASSERT_NO_FATAL_FAILURE(startGame(run, round.game, "DATA" + round.game));
  // All digits go in at once, without waiting for the prompts after the first; the terminal's
  // input queue holds them until the program reads.
  run.type(round.digits);
  const std::string question =
      " Search for another " + round.game + "-digit combination (Yes/No) ? ";
  // Drops the blank at either end of the question for the wait; the check of row 21 below uses the
  // full string.
  ASSERT_TRUE(run.waitForText(question.substr(1, question.size() - 2))) << run.screen().text();

  const e2e::VtermScreen& screen = run.screen();
  EXPECT_EQ(screen.rowText(1), "╔" + e2e::repeat("═", 78) + "╗");
  expectRows(screen, round.column, round.report);
  // Row 3 lies between the report's first two lines and must hold nothing but the frame.
  EXPECT_EQ(screen.rowText(3), e2e::framedRow(2, ""));
  EXPECT_EQ(screen.rowText(21), e2e::framedRow(10, question));
  // Column 10 is the question's leading blank, so this shows that the marking, black on white,
  // covers the blank as well as the words.
  EXPECT_EQ(screen.cell(21, 10).foreground, 0);
  EXPECT_EQ(screen.cell(21, 10).background, 7);
  // Column 33 falls inside the report line of row 2 whether it starts at column 2 or 10, so report
  // text must not be marked.
  EXPECT_NE(screen.cell(2, 33).background, 7);

  run.type("n");
  ASSERT_NO_FATAL_FAILURE(expectEndsNormally(run));
  // The report and both questions stay on the screen after the end.
  expectRows(run.screen(), round.column, round.report);
  // The second question stands right under the first, from the same column.
  EXPECT_EQ(run.screen().rowText(22),
            e2e::framedRow(10, " Check another DATA* file (Yes/No) ?               "));
}

// The expected numbers count the drawings that come before the first match in the file. For 1, 2,
// 3 the exact drawing is sixth in kData3, so the total is 5; 0,1,2, which becomes the number when
// 1 is added to its digits, is second and gives 1; 2,3,4 is fourth and gives 3. Verticality looks
// at one position at a time: 1 is first in front in the third drawing, 2 in the middle in the
// fifth, 3 at the end in the third, hence 2 4 2. Changing or reordering a data line means working
// these rows out again.
INSTANTIATE_TEST_SUITE_P(
    EachGame, DigitSpanE2e,
    ::testing::Values(
        Round{"ThreeDigits",
              "3",
              "1\r2\r3\r",
              2,
              {
                  {2, "∙Total past drawings to play :  5 "},
                  {4, "∙Past drawings for number+1 :  1 "},
                  {5, "∙Past drawings for number-1 :  3 "},
                  {7, "∙Front/back pairs to play: the lowest of the #s:   5  5 "},
                  {10, "∙Verticality to play: the lowest of the #s:  2  4  2 "},
                  {11, "∙Number of drawings for digits in any order :  4 "},
                  {13, "∙Double column to play :  2  4  OR - "},
                  {14, "∙Double column to play :  4  2 "},
                  {16, "∙All-digit elimination to play: the lowest of the #s:  0  1  0 "},
                  {18, "∙Triple synchronism to play :  3 "},
                  {19, "∙Double synchronism to play :  4 "},
              }},
        Round{"FourDigits",
              "4",
              "1\r2\r3\r4\r",
              10,
              {
                  {2, "∙Total past drawings to play :  6 "},
                  {4, "∙Past drawings for number+1 :  2 "},
                  {5, "∙Past drawings for number-1 :  4 "},
                  {7, "∙Front/back pairs to play: the lowest of the #s:   3  0 "},
                  {8, "∙Front/back 3-digits to play: the lowest of the #s:  3  5 "},
                  {10, "∙Verticality to play: the lowest of the #s:  3  3  0  0 "},
                  {11, "∙Drawings for digits in any position :  1 "},
                  {13, "∙Double column to play :  3  3  OR -"},
                  {14, "∙Double column to play :  0  0 "},
                  {16, "∙All-digit elimination to play: the lowest of the #s:  1  1  0  0 "},
                  {18, "∙Triple synchronism to play :  3 "},
                  {19, "∙Double synchronism to play :  6 "},
              }}),
    [](const ::testing::TestParamInfo<Round>& round) { return round.param.name; });

}  // namespace
