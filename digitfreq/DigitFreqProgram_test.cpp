/*
 * Runs the whole dialogue against scripted keys and checks the screen, the colours, the tunes and
 * the exit status it leaves. A test queues every key first and only then calls runProgram, because
 * the program reads the script as its input. A script that stops early ends the input at the next
 * question, which is how a test gets to see a screen from the middle of the dialogue. A script
 * that runs to the end answers No twice, so the last screen is the report with both closing
 * questions below it. Screen rows and columns count from 1.
 */
#include "DigitFreqProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ProgramTesting.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace digitfreq {
namespace {

using console::kMarked;
using console::kNormal;
using console::testing::blankRow;
using console::testing::edge;
using console::testing::framed;
using console::testing::frequencies;
using console::testing::kFirstPhrase;
using console::testing::kSecondPhrase;
using console::testing::kStartTune;
using console::testing::place;
using console::testing::reportRow;
using console::testing::ScriptedRun;
using console::testing::text;

// 4-digit drawings: repeats in all three, so hits and together counts count drawings.
constexpr std::string_view kData4 =
    "1,1,2,3\r\n"
    "1,2,9,9\r\n"
    "0,4,4,4\r\n";
// Digit 5 is in all three drawings, with 3 and 8 beside it twice each, which gives the report a
// tie to settle.
constexpr std::string_view kData3 =
    "5,8,3\r\n"
    "8,5,3\r\n"
    "5,9,0\r\n";

// The blanks at both ends belong to the text: the colour checks take the marked width from size().
const std::string kRunAgain4 = " Run it again for the 4-digit game (Yes/No) ? ";
const std::string kRunAgain3 = " Run it again for the 3-digit game (Yes/No) ? ";
// The run of trailing blanks is marked as well, so trimming it would move the column where the
// normal colour is expected to start.
const std::string kCheckAnother = " Check another DATA* file (Yes/No) ?               ";

// Makes a new program for each run, so the game, file name and count of one test cannot reach
// another.
void runDigitFreq(console::Console& console, console::TunePlayer& tune) {
  DigitFreqProgram(console, tune).run();
}

class DigitFreqDialogue : public console::testing::DialogueTest {
 protected:
  // Both files are written before any test body runs; a test needs to write only the further names
  // it uses.
  DigitFreqDialogue() : DialogueTest("DIGITFREQ", runDigitFreq) {
    dir_.write("DATA4", kData4);
    dir_.write("DATA3", kData3);
  }

  // Returns the terminal, so further keys can be chained in the order in which the program will
  // read them.
  console::testing::ScriptedTerminal& type(std::string_view keys) {
    return run_.terminal.type(keys);
  }
  // The answers of one run: the file name and the count.
  void answer(std::string_view fileName, std::string_view count) {
    // Each answer gets its own Enter. The views are copied into strings because a string_view has
    // no + with a literal.
    run_.terminal.type(std::string(fileName) + "\r").type(std::string(count) + "\r");
  }
};

// The box has its corners in columns 14 and 54, which leaves 54 - 14 - 1 = 39 columns for the line
// between them.
const std::string kGameBoxTop = edge('\xC9', 39, '\xBB');
const std::string kGameBoxBottom = edge('\xC8', 39, '\xBC');

// Checks all 25 rows, so anything stray on the help screen fails the test. Row numbers follow from
// the order of the pushes: eight rows of text, five framed ones, then the box in rows 14 to 16.
TEST_F(DigitFreqDialogue, HelpScreenAndGameQuestion) {
  runProgram();  // input ends at the game question
  ASSERT_EQ(run_.status, console::kExitInputEnded);
  std::vector<std::string> expected = {
      edge('\xC9', 78, '\xBB'),
      framed(),
      framed(5, "This program counts how many times each 3-digit or 4-digit "),
      framed(5, "came out in the specified range of past drawings."),
      framed(5, "Also, the program counts how many times each digit (number) was MOST"),
      framed(5, "DRAWN with another digit (number) in the same range of past drawings."),
      framed(),
      framed(5, "Press <CTRL><PRINT SCRN> to print the report. "),
  };
  for (int r = 9; r <= 13; ++r) expected.push_back(framed());
  expected.push_back(framed(14, kGameBoxTop));
  // The right edge is placed apart from the question, since the columns before 54 stay free for
  // the answer.
  expected.push_back(place(framed(14, "\xBAWhich digit game to run now: 3 or 4 ? "), 54, "\xBA"));
  expected.push_back(framed(14, kGameBoxBottom));
  for (int r = 17; r <= 22; ++r) expected.push_back(framed());
  expected.push_back(edge('\xC8', 78, '\xBC'));
  expected.push_back(blankRow());
  expected.push_back(blankRow());
  expectRows(expected);
  expectColors(8, 5, 50, kMarked);
  expectColors(15, 15, 50, kMarked);
  // The marking stops at column 50, the blank after the 4; the question mark in column 51 and the
  // answer place are normal.
  expectColors(15, 51, 53, kNormal);
  ASSERT_EQ(run_.audio.plays().size(), 1U);
  EXPECT_EQ(frequencies(run_.audio.plays()[0]), kStartTune);
}

// Play 0 is the opening tune, so two refused answers make three plays in all. The accepted 4 adds
// none.
TEST_F(DigitFreqDialogue, OtherGameAnswersPlayTheFirstPhraseAndAskAgain) {
  type("5\r").type("0\r").type("4\r");  // input ends at the file question
  runProgram();
  ASSERT_EQ(run_.audio.plays().size(), 3U);
  EXPECT_EQ(frequencies(run_.audio.plays()[1]), kFirstPhrase);
  EXPECT_EQ(frequencies(run_.audio.plays()[2]), kFirstPhrase);
  // The help screen stays; the box is drawn again over the old one.
  EXPECT_EQ(row(3), framed(5, "This program counts how many times each 3-digit or 4-digit "));
  // The answer stands in column 53, right before the edge. Only the last 4 shows, with nothing
  // left of the 5 or the 0.
  EXPECT_EQ(row(15), place(framed(14, "\xBAWhich digit game to run now: 3 or 4 ? 4"), 54, "\xBA"));
  // substr counts from 0, so 13 is column 14, the left edge of the box. The 34 characters are the
  // edge and the question; the rest of the row is not checked.
  EXPECT_EQ(row(18).substr(13, 34), "\xBA Enter DATA file to process... ? ");
}

// The file name is typed in lower case and the report is expected to show it as DATA4. Digit 1
// stands twice in 1,1,2,3 yet has 2 hits, one for each drawing that holds it. Digit 3 is drawn
// once with 1 and once with 2, and the lower partner is shown.
TEST_F(DigitFreqDialogue, FourDigitReportAndClosingQuestions) {
  dir_.write("data4", kData4);
  type("4\r");
  answer("data4", "3");
  type("n").type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  expectRows({
      text("                   4-DIGIT ANALYSIS"),
      text("                   Data file analyzed: DATA4"),
      text("                   Total drawings analyzed :  3 "),
      blankRow(),
      text("    4 -      Total    Most drawn  Hits most"),
      text("    Digit    Hits     with # :    drawn with:"),
      blankRow(),
      reportRow(0, 1, 4, 1),
      reportRow(1, 2, 2, 2),
      reportRow(2, 2, 1, 2),
      reportRow(3, 1, 1, 1),
      reportRow(4, 1, 0, 1),
      reportRow(5, 0, 0, 0),
      reportRow(6, 0, 0, 0),
      reportRow(7, 0, 0, 0),
      reportRow(8, 0, 0, 0),
      reportRow(9, 1, 1, 1),
      blankRow(),
      text("                ************"),
      blankRow(),
      place(blankRow(), 10, kRunAgain4),
      place(blankRow(), 10, kCheckAnother),
      blankRow(),
  });
  // The last marked column is 10 + size - 1, hence the 9.
  expectColors(21, 10, 9 + static_cast<int>(kRunAgain4.size()), kMarked);
  expectColors(22, 10, 9 + static_cast<int>(kCheckAnother.size()), kMarked);
  expectColors(22, 10 + static_cast<int>(kCheckAnother.size()), 80, kNormal);
  // No ends the program at once: no line end after the question's own.
  EXPECT_EQ(run_.terminal.lastScreen().cursorRow(), 23);
  // Both closing questions take one key without Enter, so the cursor rests at the start of the row
  // below the second one.
  EXPECT_EQ(run_.terminal.lastScreen().cursorColumn(), 1);
}

// Digit d is reported in row 8 + d, so row 13 belongs to digit 5.
TEST_F(DigitFreqDialogue, ThreeDigitHeadAndTies) {
  type("3\r");
  answer("DATA3", "3");
  type("n").type("n");
  runProgram();
  EXPECT_EQ(row(1), text("                   3-DIGIT ANALYSIS"));
  EXPECT_EQ(row(5), text("    3 -      Total    Most drawn  Hits most"));
  EXPECT_EQ(row(13), reportRow(5, 3, 3, 2));  // 3 and 8 both twice with 5: the lower wins
  EXPECT_EQ(row(21), place(blankRow(), 10, kRunAgain3));
}

// With nothing counted, every partner ties at 0 and the lowest digit other than the row's own is
// shown: 1 for digit 0, and 0 for the rest.
TEST_F(DigitFreqDialogue, NoDrawings) {
  type("3\r");
  answer("DATA3", "0");
  type("n").type("n");
  runProgram();
  EXPECT_EQ(row(8), reportRow(0, 0, 1, 0));
  for (int digit = 1; digit <= 9; ++digit) {
    EXPECT_EQ(row(8 + digit), reportRow(digit, 0, 0, 0)) << digit;
  }
}

// The x and the arrow key are refused at the first question and the ? at the second: three second
// phrases after the opening tune. The capital N shows that case does not matter.
TEST_F(DigitFreqDialogue, WrongKeysAtTheClosingQuestions) {
  type("4\r");
  answer("DATA4", "3");
  type("x").type(console::testing::kUp).type("n").type("?").type("N");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  ASSERT_EQ(run_.audio.plays().size(), 4U);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(frequencies(run_.audio.plays()[i]), kSecondPhrase) << i;
  }
  // Asked again at the same places: nothing scrolled.
  EXPECT_EQ(row(1), text("                   4-DIGIT ANALYSIS"));
  EXPECT_EQ(row(21), place(blankRow(), 10, kRunAgain4));
  EXPECT_EQ(row(22), place(blankRow(), 10, kCheckAnother));
}

// Stopping at the count question shows what is drawn after a Yes: rows 1 to 16 are blank, so
// neither the old report nor the help screen and game box are there.
TEST_F(DigitFreqDialogue, RunAgainKeepsTheGameAndShowsOnlyTheTwoBoxes) {
  type("4\r");
  answer("DATA4", "3");
  type("y").type("DATA4\r");  // input ends at the count question
  runProgram();
  for (int r = 1; r <= 16; ++r) {
    EXPECT_EQ(row(r), blankRow()) << "row " << r;
  }
  // This box reaches from column 14 to column 64, so its line is 49 long.
  EXPECT_EQ(row(17), place(blankRow(), 14, edge('\xC9', 49, '\xBB')));
  EXPECT_EQ(row(18),
            place(place(blankRow(), 14, "\xBA Enter DATA file to process... ? DATA4"), 64, "\xBA"));
  EXPECT_EQ(row(21).substr(13, 40), "\xBA How many past drawings to analyze:  ? ");
  EXPECT_EQ(row(23), blankRow());
}

// No game is typed the second time, yet the heading still says 4-DIGIT. The count of 2 in row 3
// proves that this is the new report and not the first one.
TEST_F(DigitFreqDialogue, RunAgainReportsTheSameGame) {
  type("4\r");
  answer("DATA4", "3");
  type("Y");
  answer("DATA4", "2");
  type("n").type("n");
  runProgram();
  EXPECT_EQ(row(1), text("                   4-DIGIT ANALYSIS"));
  EXPECT_EQ(row(3), text("                   Total drawings analyzed :  2 "));
  EXPECT_EQ(row(9), reportRow(1, 2, 2, 2));
}

// Each row is compared, so a leftover of the report or the help frame would fail. The single play
// shows that the opening tune is not repeated on the way back to the game question.
TEST_F(DigitFreqDialogue, CheckAnotherShowsTheGameBoxAlone) {
  type("4\r");
  answer("DATA4", "3");
  type("n").type("y");  // input ends at the game question
  runProgram();
  for (int r = 1; r <= console::kRows; ++r) {
    std::string expected = blankRow();
    if (r == 14) expected = place(blankRow(), 14, kGameBoxTop);
    if (r == 15) {
      expected =
          place(place(blankRow(), 14, "\xBAWhich digit game to run now: 3 or 4 ? "), 54, "\xBA");
    }
    if (r == 16) expected = place(blankRow(), 14, kGameBoxBottom);
    EXPECT_EQ(row(r), expected) << "row " << r;
  }
  EXPECT_EQ(run_.audio.plays().size(), 1U);
}

// The game typed after the Yes must replace the old one in both the heading and the reading of the
// file, as DATA3 has three digits to a line.
TEST_F(DigitFreqDialogue, CheckAnotherCanChangeTheGame) {
  type("4\r");
  answer("DATA4", "3");
  type("n").type("y").type("3\r");
  answer("DATA3", "3");
  type("n").type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  EXPECT_EQ(row(1), text("                   3-DIGIT ANALYSIS"));
  EXPECT_EQ(row(2), text("                   Data file analyzed: DATA3"));
  EXPECT_EQ(row(13), reportRow(5, 3, 3, 2));
}

// The missing file is noticed only once the count is in. The script then gives a new name and one
// key but no second count, so the 3 typed before is still used.
TEST_F(DigitFreqDialogue, BadFileNameShowsRecoveryAndRetries) {
  type("4\r");
  answer("NOSUCH", "3");
  type("DATA4\r").type(" ").type("n").type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  EXPECT_EQ(row(2), text("                   Data file analyzed: DATA4"));
  EXPECT_EQ(row(9), reportRow(1, 2, 2, 2));
}

// DATA3 holds three drawings, so a count of 4 reads past its end, while -2 fails with a subscript
// error.
TEST_F(DigitFreqDialogue, FatalEndings) {
  struct Case {
    std::string count;
    std::string message;
  };
  // The expected texts stop before the address, which leaves its value out of the test.
  for (const Case& c : {Case{"4", "Input past end of file in module DIGITFREQ at address "},
                        Case{"-2", "Subscript out of range in module DIGITFREQ at address "}}) {
    // Each case needs a run of its own, as screen, script and status belong to one run of the
    // program.
    ScriptedRun run;
    run.terminal.type("3\r").type("DATA3\r").type(c.count + "\r").type(" ");
    runProgram(run);
    EXPECT_EQ(run.status, console::kExitError) << c.count;
    EXPECT_NE(console::testing::screenUtf8(run.lastScreen).find(c.message), std::string::npos)
        << console::testing::screenUtf8(run.lastScreen);
  }
}

}  // namespace
}  // namespace digitfreq
