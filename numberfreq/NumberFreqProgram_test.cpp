#include "NumberFreqProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NumberFreqAnalysis.h"
#include "console/data/DataFile.h"
#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ProgramTesting.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace numberfreq {
namespace {

using console::kMarked;
using console::kNormal;
using console::testing::blankRow;
using console::testing::edge;
using console::testing::framed;
using console::testing::frequencies;
using console::testing::kF10;
using console::testing::kSecondPhrase;
using console::testing::kStartTune;
using console::testing::place;
using console::testing::reportRow;
using console::testing::ScriptedRun;
using console::testing::text;

constexpr std::string_view kRunAgain = "     Run it again (Yes/No) ? ";

// Three drawings of a six-number game: 2 repeats in the third, 40 and 0 lie outside G = 6.
constexpr std::string_view kData6 =
    "1,2,3,4,5,6\r\n"
    "1,2,3,7,8,9\r\n"
    "2,2,5,40,0,6\r\n";

// Overloads the helper of the same name brought in by the using declaration; the four-argument
// call picks that one, so this does not call itself.
std::string reportRow(const NumberLine& line) {
  return reportRow(line.number, line.hits, line.mostDrawnWith.partner, line.mostDrawnWith.count);
}

// Gives the fixture a plain function to start. Each call builds a new program object, so no
// settings pass from one session to another. run() has no return of its own: a session ends only
// when something leaves its loop from inside, such as endProgram() after a No.
void runNumberFreq(console::Console& console, console::TunePlayer& tune) {
  NumberFreqProgram(console, tune).run();
}

class NumberFreqDialogue : public console::testing::DialogueTest {
 protected:
  NumberFreqDialogue() : DialogueTest("NUMBERFREQ", runNumberFreq) { dir_.write("DATA6", kData6); }

  // The three answers of one run.
  void answer(std::string_view gameSize, std::string_view fileName, std::string_view count) {
    run_.terminal.type(std::string(gameSize) + "\r")
        .type(std::string(fileName) + "\r")
        .type(std::string(count) + "\r");
  }
  // F10 pressed on seeing the count answered: it comes while the drawings load.
  void pressF10OnCount(std::string_view count) {
    run_.terminal.pressWhenShown("? " + std::string(count) + " ", kF10);
  }
};

TEST_F(NumberFreqDialogue, HelpScreenAndBoxesAsAnswered) {
  // Stopping here keeps the boxes in view; once the drawings are loaded, loadDrawings() clears the
  // screen.
  run_.terminal.type("49\r").type("DATA6\r");  // input ends at the count question
  runProgram();
  ASSERT_EQ(run_.status, console::kExitInputEnded);

  // One entry per screen row, 25 in all. The widths follow from the box columns: the game box runs
  // from column 14 to 54, which leaves 54 - 14 - 1 = 39 between its corners, and the two wider
  // boxes end at column 64, which leaves 49.
  const std::vector<std::string> expected = {
      edge('\xC9', 78, '\xBB'),
      framed(),
      framed(5, "This program counts how many times each lotto number"),
      framed(5, "came out in the specified range of past drawings."),
      framed(5, "Also, the program counts how many times each lotto number was MOST"),
      framed(5, "DRAWN with another number in the same range of past drawings."),
      framed(),
      framed(),
      framed(),
      framed(5, "Press <CTRL><PRINT SCRN> to print the report. "),
      framed(),
      framed(),
      framed(14, edge('\xC9', 39, '\xBB')),
      place(framed(14, "\xBA How many numbers has your lotto"), 54, "\xBA"),
      place(place(framed(14, "\xBA game (40, 44, 45, 49, 52...)"), 46, "? 49"), 54, "\xBA"),
      framed(14, edge('\xC8', 39, '\xBC')),
      framed(14, edge('\xC9', 49, '\xBB')),
      place(place(framed(14, "\xBA Enter DATA file to process... "), 46, "? DATA6"), 64, "\xBA"),
      framed(14, edge('\xC8', 49, '\xBC')),
      framed(14, edge('\xC9', 49, '\xBB')),
      place(place(framed(14, "\xBA How many past drawings to analyze: "), 52, "? "), 64, "\xBA"),
      framed(14, edge('\xC8', 49, '\xBC')),
      edge('\xC8', 78, '\xBC'),
      blankRow(),
      blankRow(),
  };
  expectRows(expected);
  // The marked help line has 46 characters with its trailing space, so from column 5 it ends at
  // 50, and column 51 must be normal again.
  expectColors(10, 5, 50, kMarked);
  expectColors(10, 51, 79, kNormal);
  expectColors(15, 46, 49, kNormal);  // the game size is typed in normal colours
  expectColors(18, 15, 45, kNormal);
  expectColors(18, 46, 52, kMarked);  // the file name in marked ones
  ASSERT_EQ(run_.audio.plays().size(), 1U);
  EXPECT_EQ(frequencies(run_.audio.plays()[0]), kStartTune);
}

TEST_F(NumberFreqDialogue, EachBoxIsDrawnOnlyWhenItsQuestionComes) {
  run_.terminal.type("49\r");  // input ends at the file question
  runProgram();
  // substr() counts from 0, so offset 13 is column 14, the left side of the file box. The count
  // box would fill rows 20 to 22, which must still show the bare outer frame.
  EXPECT_EQ(row(18).substr(13, 2), "\xBA ");
  for (const int r : {20, 21, 22}) {
    EXPECT_EQ(row(r), framed()) << "row " << r;
  }
}

TEST_F(NumberFreqDialogue, ReportAndRunAgainQuestion) {
  answer("6", "DATA6", "3");
  run_.terminal.type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);

  // Number 2 shows the counting rules at work: it is in all three drawings, and its repeat in the
  // third adds nothing, so it has 3 hits. It meets 1, 3, 5 and 6 twice each, and the lowest of the
  // tied partners, 1, is printed. With G = 6 and N = 3 the pair table does the counting, as 36 is
  // at most 32 * 3 = 96.
  const std::vector<std::string> expected = {
      text("                   LOTTO ANALYSIS"),
      text("                   Data file analyzed: DATA6"),
      text("                   Total drawings analyzed:  3 "),
      blankRow(),
      text("    Lotto    Total    Most drawn  Hits most"),
      text("    Number   Hits     with # :    drawn with:"),
      blankRow(),
      reportRow(1, 2, 2, 2),
      reportRow(2, 3, 1, 2),
      reportRow(3, 2, 1, 2),
      reportRow(4, 1, 1, 1),
      reportRow(5, 2, 2, 2),
      reportRow(6, 2, 2, 2),
      blankRow(),
      text("              ***************"),
      blankRow(),
      text("     Run it again (Yes/No) ? "),
      blankRow(),
      blankRow(),
  };
  expectRows(expected);
  expectColors(17, 1, 29, kMarked);
  expectColors(17, 30, 80, kNormal);
  // The No answer ends the question's line before the program ends.
  EXPECT_EQ(run_.terminal.lastScreen().cursorRow(), 19);
}

TEST_F(NumberFreqDialogue, GameBelowOnePrintsNoNumberLines) {
  for (const std::string gameSize : {"0", "-4"}) {
    ScriptedRun run;
    run.terminal.type(gameSize + "\r").type("DATA6\r").type("3\r").type("n");
    runProgram(run);
    // With no number lines, the empty line ending the heading (row 7) and the one before the
    // asterisks (row 8) meet.
    EXPECT_EQ(console::testing::rowUtf8(run.lastScreen, 7), "") << gameSize;
    EXPECT_EQ(console::testing::rowUtf8(run.lastScreen, 8), "") << gameSize;
    EXPECT_EQ(console::testing::rowUtf8(run.lastScreen, 9), "              ***************")
        << gameSize;
    EXPECT_EQ(console::testing::rowUtf8(run.lastScreen, 11), "     Run it again (Yes/No) ?")
        << gameSize;
  }
}

TEST_F(NumberFreqDialogue, FileNameIsShownAsTyped) {
  dir_.write("Lotto.Txt", kData6);
  // Only the first two of the file's three drawings are read. Both hold 1, hence 2 hits, but no
  // other number lies within G = 1, so there is no partner to name.
  answer("1", "Lotto.Txt", "2");
  run_.terminal.type("n");
  runProgram();
  EXPECT_EQ(trimmed(2), "                   Data file analyzed: Lotto.Txt");
  EXPECT_EQ(row(8), reportRow(1, 2, 0, 0));  // G = 1: partner 0, count 0
}

TEST_F(NumberFreqDialogue, NoDrawingsStillOpenTheFile) {
  answer("3", "DATA6", "0");
  run_.terminal.type("n");
  runProgram();
  EXPECT_EQ(trimmed(3), "                   Total drawings analyzed:  0");
  // With nothing counted, the partner falls back to the lowest number other than the line's own: 2
  // for number 1, and 1 for the others.
  EXPECT_EQ(row(8), reportRow(1, 0, 2, 0));
  EXPECT_EQ(row(9), reportRow(2, 0, 1, 0));
  EXPECT_EQ(row(10), reportRow(3, 0, 1, 0));
}

TEST_F(NumberFreqDialogue, WrongKeyPlaysThePhraseAndAsksAgain) {
  answer("6", "DATA6", "3");
  run_.terminal.type("x").type(console::testing::kUp).type("N");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  // The start tune is play 0; the two wrong keys add plays 1 and 2.
  ASSERT_EQ(run_.audio.plays().size(), 3U);
  EXPECT_EQ(frequencies(run_.audio.plays()[1]), kSecondPhrase);
  EXPECT_EQ(frequencies(run_.audio.plays()[2]), kSecondPhrase);
  // Each asking starts with its own line end.
  EXPECT_EQ(trimmed(16), "");
  EXPECT_EQ(trimmed(17), "     Run it again (Yes/No) ?");
  EXPECT_EQ(trimmed(18), "");
  EXPECT_EQ(trimmed(19), "     Run it again (Yes/No) ?");
  EXPECT_EQ(trimmed(20), "");
  EXPECT_EQ(trimmed(21), "     Run it again (Yes/No) ?");
}

TEST_F(NumberFreqDialogue, YesStartsANewRunWithoutTheTune) {
  dir_.write("OTHER", "9,9,9,9,9,9\r\n");
  answer("6", "DATA6", "3");
  run_.terminal.type("y");
  answer("9", "OTHER", "1");
  run_.terminal.type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  // The tune belongs to startProgram(), which run() calls once before its loop, so a second run
  // adds no play.
  EXPECT_EQ(run_.audio.plays().size(), 1U);
  EXPECT_EQ(trimmed(2), "                   Data file analyzed: OTHER");
  // Number lines start at row 8, so number 9 is on row 16. Six 9s in one drawing make one hit and
  // no pair, which leaves the default partner 1 with count 0.
  EXPECT_EQ(row(16), reportRow(9, 1, 1, 0));
  EXPECT_EQ(trimmed(18), "              ***************");
}

TEST_F(NumberFreqDialogue, SecondRunShowsTheHelpScreenAgain) {
  answer("6", "DATA6", "3");
  run_.terminal.type("Y").type("49\r");  // input ends at the file question of run 2
  runProgram();
  EXPECT_EQ(row(1), edge('\xC9', 78, '\xBB'));
  EXPECT_EQ(row(3), framed(5, "This program counts how many times each lotto number"));
  EXPECT_EQ(row(15).substr(45, 4), "? 49");
  EXPECT_EQ(row(18).substr(13, 2), "\xBA ");
}

TEST_F(NumberFreqDialogue, BadFileNameShowsRecoveryAndRetries) {
  answer("6", "NOSUCH", "3");
  run_.terminal.type("DATA6\r").type(" ").type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  // The heading prints fileName_, so this also checks that the name typed on the recovery screen
  // has replaced the wrong one there.
  EXPECT_EQ(trimmed(2), "                   Data file analyzed: DATA6");
  EXPECT_EQ(row(8), reportRow(1, 2, 2, 2));
}

TEST_F(NumberFreqDialogue, RecoveryScreenForAMissingFile) {
  answer("6", "NOSUCH", "3");  // input ends at the recovery screen's name
  runProgram();
  EXPECT_EQ(textAt(11, 15, 48), " *** ERROR = Bad file name or path not found ***");
  EXPECT_EQ(textAt(12, 15, 40), " Type the correct file name and path: ? ");
}

TEST_F(NumberFreqDialogue, FatalEndings) {
  struct Case {
    std::string count;
    std::string message;
  };
  // A count of 4 is one more than the file holds; -1 is no usable table size. The messages stop
  // before the address, so its value plays no part in the comparison.
  for (const Case& c : {Case{"4", "Input past end of file in module NUMBERFREQ at address "},
                        Case{"-1", "Subscript out of range in module NUMBERFREQ at address "}}) {
    ScriptedRun run;
    run.terminal.type("6\r").type("DATA6\r").type(c.count + "\r").type(" ");
    runProgram(run);
    EXPECT_EQ(run.status, console::kExitError) << c.count;
    EXPECT_TRUE(console::testing::screenUtf8(run.lastScreen).find(c.message) != std::string::npos)
        << console::testing::screenUtf8(run.lastScreen);
  }
}

// F10 fires at the first check point after the hot key is armed: while loading.
TEST_F(NumberFreqDialogue, F10DuringLoadingGoesToTheQuestion) {
  answer("6", "DATA6", "3");
  pressF10OnCount("3");
  runProgram();  // input ends at the question
  ASSERT_EQ(run_.status, console::kExitInputEnded);
  // Nothing was cleared: the help screen stays, and the question follows the line end.
  EXPECT_EQ(row(21).substr(51, 4), "? 3 ");
  EXPECT_EQ(row(22), framed(14, edge('\xC8', 49, '\xBC')));  // the line end erases nothing
  EXPECT_TRUE(row(23).starts_with("     Run it again (Yes/No) ? \xCD"));
  expectColors(23, 1, 29, kMarked);
  EXPECT_EQ(run_.terminal.lastScreen().colors(), kNormal);
}

// F10 during the loading or the report, then Yes: the next run asks, loads and reports as ever.
TEST_F(NumberFreqDialogue, F10ThenYesRunsNormally) {
  struct Case {
    std::string_view during;
    std::string gameSize;
    std::string pressedOn;  // F10 on seeing this
  };
  for (const Case& c :
       {Case{"loading", "6", "? 3 "}, Case{"the report", "49", reportRow(20, 0, 1, 0)}}) {
    SCOPED_TRACE(c.during);
    ScriptedRun run;
    run.terminal.type(c.gameSize + "\r").type("DATA6\r").type("3\r");
    run.terminal.pressWhenShown(c.pressedOn, kF10).type("y");
    run.terminal.type("6\r").type("DATA6\r").type("3\r").type("n");
    runProgram(run);
    ASSERT_EQ(run.status, console::kExitNormal);
    EXPECT_EQ(run.lastScreen.rowText(1), text("                   LOTTO ANALYSIS"));
    EXPECT_EQ(run.lastScreen.rowText(8), reportRow(1, 2, 2, 2));
    EXPECT_EQ(run.lastScreen.rowText(13), reportRow(6, 2, 2, 2));
    EXPECT_EQ(run.lastScreen.rowText(15), text("              ***************"));
    EXPECT_TRUE(run.lastScreen.rowText(17).starts_with(kRunAgain));
  }
}

// Wherever F10 falls in the report, the lines printed are whole, then come the empty line of
// the landing and the question; the asterisk line is not printed.
TEST_F(NumberFreqDialogue, F10DuringTheReportLeavesWholeLines) {
  const console::DrawingTable drawings = console::testing::drawingTable(
      6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {2, 2, 5, 40, 0, 6}});
  std::vector<std::string> wholeRows = {
      text("                   LOTTO ANALYSIS"),
      text("                   Data file analyzed: DATA6"),
      text("                   Total drawings analyzed:  3 "),
      blankRow(),
      text("    Lotto    Total    Most drawn  Hits most"),
      text("    Number   Hits     with # :    drawn with:"),
  };
  for (const NumberLine& line : numberReport(drawings, 49)) {
    wholeRows.push_back(reportRow(line));
  }
  // F10 pressed on seeing each line's first piece: it comes while the rest of the line is
  // printed, so the line is finished and the report stops right after it.
  struct Press {
    std::string firstPiece;
    std::string line;
  };
  std::vector<Press> presses = {
      {"                   LOTTO ANALYSIS", wholeRows[0]},
      {"                   Data file analyzed: ", wholeRows[1]},
      {"                   Total drawings analyzed: ", wholeRows[2]},
      {"    Lotto", wholeRows[4]},
      {"    Number", wholeRows[5]},
  };
  for (std::size_t i = 6; i < wholeRows.size(); ++i) {
    presses.push_back({wholeRows[i].substr(0, 8), wholeRows[i]});  // the number itself
  }
  for (const Press& press : presses) {
    SCOPED_TRACE("F10 on seeing: " + press.firstPiece);
    ScriptedRun run;
    run.terminal.type("49\r").type("DATA6\r").type("3\r");
    run.terminal.pressWhen(  // input ends at the question
        [&](const console::Screen& screen) {
          for (int r = 1; r <= console::kRows; ++r) {
            if (screen.rowText(r).starts_with(press.firstPiece)) return true;
          }
          return false;
        },
        kF10);
    runProgram(run);
    ASSERT_EQ(run.status, console::kExitInputEnded);
    const std::string screen = console::testing::screenUtf8(run.lastScreen);
    int question = 0;
    for (int r = 1; r <= console::kRows; ++r) {
      if (run.lastScreen.rowText(r).starts_with(kRunAgain)) question = r;
    }
    ASSERT_GE(question, 3) << screen;
    EXPECT_EQ(run.lastScreen.rowText(question - 1), blankRow()) << screen;
    EXPECT_EQ(run.lastScreen.rowText(question - 2), press.line) << screen;
    for (int r = 1; r < question - 1; ++r) {
      EXPECT_NE(std::find(wholeRows.begin(), wholeRows.end(), run.lastScreen.rowText(r)),
                wholeRows.end())
          << "row " << r << "\n"
          << screen;
    }
    EXPECT_EQ(screen.find("*****"), std::string::npos) << screen;
  }
}

// A press made after F10 has fired waits for the next run's arming, then fires at once.
TEST_F(NumberFreqDialogue, F10PressedWhileHeldFiresAfterTheNextArming) {
  answer("6", "DATA6", "3");
  pressF10OnCount("3");
  run_.terminal.pressWhenShown(kRunAgain, kF10).type("y");
  answer("6", "DATA6", "3");  // input ends at the question of run 2
  runProgram();
  ASSERT_EQ(run_.status, console::kExitInputEnded);
  EXPECT_EQ(row(3), framed(5, "This program counts how many times each lotto number"));
  EXPECT_TRUE(row(23).starts_with("     Run it again (Yes/No) ? "));
}

// Armed in run 1 and not fired since, F10 during run 2's questions drops the answer.
TEST_F(NumberFreqDialogue, F10DuringALaterRunsQuestions) {
  answer("6", "DATA6", "3");
  run_.terminal.type("y").type("49\r").pressDuringWork(kF10).type("n");
  runProgram();
  ASSERT_EQ(run_.status, console::kExitNormal);
  // The entry leaves the cursor on row 16; the line end printed before the question moves it to
  // row 17 without erasing the box's lower edge.
  EXPECT_EQ(row(15).substr(45, 4), "? 49");
  EXPECT_EQ(row(16), framed(14, edge('\xC8', 39, '\xBC')));
  EXPECT_TRUE(row(17).starts_with("     Run it again (Yes/No) ? "));
  EXPECT_EQ(row(18), framed());  // the file box was never drawn
}

}  // namespace
}  // namespace numberfreq
