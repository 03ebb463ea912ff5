/*
 * Runs the whole program against a scripted terminal and a real DATA6 in a temporary folder, then
 * checks the exit status, the last screen and the tunes played. Each test types the file name and
 * the count, usually six entries and an answer, and lets the session end through No, an error or
 * the end of the script. A script that stops early is a tool here: it freezes the screen at the
 * prompt under test. Expected figures are worked out by hand from the twelve drawings in kData6.
 */
#include "GroupSkipProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/base/NumberText.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ProgramTesting.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace groupskip {
namespace {

using console::testing::enter;
using console::testing::expectScreen;
using console::testing::kF10;
using console::testing::marked;
using console::testing::RowTexts;
using console::testing::ScreenTexts;
using console::testing::ScriptedRun;
using console::testing::ScriptedTerminal;

// Twelve drawings: 1 to 48 in order, then four drawings taking one number from each of the
// first six.
constexpr std::string_view kData6 =
    "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,17,18\r\n19,20,21,22,23,24\r\n"
    "25,26,27,28,29,30\r\n31,32,33,34,35,36\r\n37,38,39,40,41,42\r\n43,44,45,46,47,48\r\n"
    "1,7,13,19,25,31\r\n2,8,14,20,26,32\r\n3,9,15,21,27,33\r\n4,10,16,22,28,34\r\n";

// run() has no normal return, so the exit status comes from the console's endings. A new program
// object for each run keeps tables and entries from carrying over.
void runGroupSkip(console::Console& console, console::TunePlayer& tune) {
  GroupSkipProgram(console, tune).run();
}

// Takes entries 1 to 6 only, as the number indexes the list of ordinals directly.
std::string entryPrompt(int entry) {
  static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  return std::string("Enter the ") + kOrdinals[entry - 1] + " number to check : ";
}

const std::string kQuestion = " * CHECK ANOTHER DRAWING (Yes/No) ? * ";

// The cases fill this by position, so the order of the fields is part of what they mean.
struct Figures {
  std::int16_t allNumbers, groupsOf2, groupsOf3, groupsOf4, fiveBunch;
};

// The finished report: one figure on every second row from 5 to 13, each behind a bullet in column
// 5, and the question on row 21. The question is included because it is asked before any script
// can end normally.
ScreenTexts reportTexts(const Figures& f) {
  const auto line = [](std::string_view label, std::int16_t figure) {
    return RowTexts{{5, "\xF9" + std::string(label) + console::formatNumber(figure)}};
  };
  return {{5, line("Drawings to eliminate all numbers: ", f.allNumbers)},
          {7, line("Drawings to eliminate groups of 2 numbers: ", f.groupsOf2)},
          {9, line("Drawings to eliminate groups of 3 numbers: ", f.groupsOf3)},
          {11, line("Drawings to eliminate groups of 4 numbers: ", f.groupsOf4)},
          {13, line("5-Bunch to play: ", f.fiveBunch)},
          {21, {{10, kQuestion}}}};
}

class GroupSkipProgramTest : public ::testing::Test {
 protected:
  GroupSkipProgramTest() : cwd_(dir_.path()) { dir_.write("DATA6", kData6); }

  // The file name and the count, typed at the intro screen.
  static ScriptedTerminal& start(ScriptedTerminal& terminal, std::string_view count) {
    return terminal.type("DATA6\r").type(std::string(count) + "\r");
  }
  static void run(ScriptedRun& run) {
    console::testing::runScripted(run, "GROUPSKIP", runGroupSkip);
  }

  // Must stay ahead of cwd_: members are built in the order of declaration, and cwd_ takes its
  // path from this one.
  console::testing::TempDir dir_;
  console::testing::WorkingDirectory cwd_;
};

TEST_F(GroupSkipProgramTest, IntroScreenShowsHelpAndBothPrompts) {
  ScriptedRun r;
  r.terminal.type("DATA6\r").type("25");  // input ends while the count is typed
  run(r);
  EXPECT_EQ(r.status, console::kExitInputEnded);
  // 49 bars and two corners make 51 columns, so a box that starts at column 14 has its right edge
  // at column 64, where the rows below look for it.
  const std::string boxTop = "\xC9" + std::string(49, '\xCD') + "\xBB";
  const std::string boxBottom = "\xC8" + std::string(49, '\xCD') + "\xBC";
  expectScreen(
      r.lastScreen,
      {{4, {{5, " This program checks for groups of 1, 2, 3 and 4"}}},
       {5, {{5, " numbers in a file of past drawings for the KORVEN game."}}},
       {6, {{5, " Normally, the program opens and searches ZELVAR-type data files;"}}},
       {7, {{5, " for ex.: DATA or DATA6. But any ASCII-based data file can be analyzed."}}},
       {9, {{5, " The program establishes the winning streak for the KORVEN programs."}}},
       {17, {{14, boxTop}}},
       {18, {{14, "\xBA Enter DATA file to process... ? DATA6"}, {64, "\xBA"}}},
       {19, {{14, boxBottom}}},
       {20, {{14, boxTop}}},
       {21, {{14, "\xBA How many past drawings to check? 25"}, {64, "\xBA"}}},
       {22, {{14, boxBottom}}}});
  // The file name is asked and echoed in marked colours, the count in normal ones.
  EXPECT_FALSE(marked(r.lastScreen, 18, 45));
  // Column 46 is the question mark and column 48 the first letter of the name; on row 21 the same
  // two places are columns 47 and 49.
  EXPECT_TRUE(marked(r.lastScreen, 18, 46));
  EXPECT_TRUE(marked(r.lastScreen, 18, 48));
  EXPECT_FALSE(marked(r.lastScreen, 18, 64));
  EXPECT_FALSE(marked(r.lastScreen, 21, 47));
  EXPECT_FALSE(marked(r.lastScreen, 21, 49));
}

TEST_F(GroupSkipProgramTest, StartTuneIsBothPhrasesPlayedAsOne) {
  ScriptedRun r;
  // No return is typed, so the run stops at the first prompt, and the start tune is the only one
  // that can have been played.
  r.terminal.type("DATA6");
  run(r);
  console::TuneState state;
  const auto joined = console::scheduleTune("T180 O2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D", state);
  ASSERT_EQ(r.audio.plays().size(), 1U);
  EXPECT_EQ(r.audio.plays()[0].size(), joined.size());
  for (std::size_t i = 0; i < joined.size(); ++i) {
    EXPECT_EQ(r.audio.plays()[0][i].frequencyHz, joined[i].frequencyHz) << i;
    EXPECT_DOUBLE_EQ(r.audio.plays()[0][i].soundSeconds, joined[i].soundSeconds) << i;
  }
}

TEST_F(GroupSkipProgramTest, EntryScreenAsksInMarkedColours) {
  ScriptedRun r;
  enter(start(r.terminal, "12"), {"5", "-7", "300"}).type("4");
  run(r);
  EXPECT_EQ(r.status, console::kExitInputEnded);
  expectScreen(r.lastScreen, {{7, {{10, entryPrompt(1) + "? 5"}}},
                              {9, {{10, entryPrompt(2) + "? -7"}}},
                              {11, {{10, entryPrompt(3) + "? 300"}}},
                              {13, {{10, entryPrompt(4) + "? 4"}}}});
  EXPECT_TRUE(marked(r.lastScreen, 7, 10));
  // The prompt fills 32 columns, 10 to 41, so its question mark is at 42 and the answer starts at
  // 44. Column 46 on row 11 is thus the last digit of 300, while column 47 on row 7 lies past the
  // 5.
  EXPECT_TRUE(marked(r.lastScreen, 7, 42));
  EXPECT_TRUE(marked(r.lastScreen, 11, 46));
  EXPECT_FALSE(marked(r.lastScreen, 7, 9));
  EXPECT_FALSE(marked(r.lastScreen, 7, 47));
}

// `entries` must hold six numbers; with fewer, the "n" meant for the question would be typed into
// an entry.
struct ReportCase {
  const char* name;
  const char* count;
  std::vector<std::string> entries;
  Figures expected;
};

TEST_F(GroupSkipProgramTest, ReportShowsTheFiveFiguresThenTheQuestion) {
  // In the first case block 1 (drawings 1 to 5) holds only 1, 13 and 14, while block 2 (6 to 10)
  // holds all six, so one block passes. No drawing holds four, so that figure is the count, 12.
  // With 7 drawings the three in drawing 8 are out of reach, giving 7, and the only complete block
  // fails, giving 1. Four drawings make no block, hence 0.
  const std::vector<ReportCase> cases = {
      // One in drawing 1, two in drawing 3, three in drawing 8, all six across block 2.
      {"AllTwelve", "12", {"43", "44", "45", "1", "13", "14"}, {0, 2, 7, 12, 1}},
      {"FirstSevenOnly", "7", {"43", "44", "45", "1", "13", "14"}, {0, 2, 7, 7, 1}},
      {"NoneFound", "12", {"50", "51", "52", "0", "-1", "99"}, {12, 12, 12, 12, 2}},
      {"NoDrawings", "0", {"1", "2", "3", "4", "5", "6"}, {0, 0, 0, 0, 0}},
      {"NoBlock", "4", {"1", "2", "3", "4", "5", "6"}, {0, 0, 0, 0, 0}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun r;
    enter(start(r.terminal, c.count), c.entries).type("n");
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal);
    expectScreen(r.lastScreen, reportTexts(c.expected));
    EXPECT_TRUE(marked(r.lastScreen, 21, 10));
    // The question is 38 columns wide, so column 47 is its last. Column 24 on row 13 is the
    // five-bunch digit: bullet at 5, label from 6 to 22, a blank, then the figure.
    EXPECT_TRUE(marked(r.lastScreen, 21, 47));
    EXPECT_FALSE(marked(r.lastScreen, 13, 24));
    // "n" ends with one more new line after the question's own.
    EXPECT_EQ(r.lastScreen.cursorRow(), 23);
    EXPECT_EQ(r.lastScreen.cursorColumn(), 1);
  }
}

TEST_F(GroupSkipProgramTest, QuestionAnswers) {
  const std::vector<std::string> entries = {"1", "2", "3", "4", "5", "6"};
  for (const std::string_view no : {"n", "N"}) {
    ScriptedRun r;
    enter(start(r.terminal, "12"), entries).type(no);
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal) << no;
    EXPECT_EQ(r.audio.plays().size(), 1U) << no;
  }
  // Yes: a new entry screen against the same drawings, whose report follows.
  for (const std::string_view yes : {"y", "Y"}) {
    ScriptedRun r;
    // The first round's report would be all zeros, so these figures can only come from the second
    // set of entries.
    enter(enter(start(r.terminal, "12"), entries).type(yes), {"43", "44", "45", "1", "13", "14"})
        .type("n");
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal) << yes;
    expectScreen(r.lastScreen, reportTexts({0, 2, 7, 12, 1}));
  }
  // Any other key: the second phrase, then the question again.
  for (const std::string_view other : {"x", "\r", "\x1b[A"}) {
    // The arrow key sends three bytes but must count as one wrong key; taken as three, it would
    // play the phrase three times.
    ScriptedRun r;
    enter(start(r.terminal, "12"), entries).type(other).type("n");
    run(r);
    EXPECT_EQ(r.status, console::kExitNormal);
    ASSERT_EQ(r.audio.plays().size(), 2U);
    // Tempo and octave are set only at the start of the joined tune, so both phrases are scheduled
    // first to bring the state to where the program's own stands when it plays the second phrase
    // again.
    console::TuneState state;
    (void)console::scheduleTune(
        std::string(console::kTuneFirstPhrase) + std::string(console::kTuneSecondPhrase), state);
    EXPECT_EQ(r.audio.plays()[1].size(),
              console::scheduleTune(console::kTuneSecondPhrase, state).size());
    EXPECT_EQ(r.audio.plays()[1].back().frequencyHz, 294);  // ends on D
    expectScreen(r.lastScreen, reportTexts({0, 0, 0, 0, 0}));
  }
}

TEST_F(GroupSkipProgramTest, F10DuringAnEntryDropsItAndAsksTheQuestionOverTheEntryScreen) {
  ScriptedRun r;
  // The third entry is under way when F10 comes. Its 3 stays visible because the exception leaves
  // the round before the screen is cleared for the report.
  enter(start(r.terminal, "12"), {"1", "2"}).type("3");
  r.terminal.pressDuringWork(kF10).type("\r").type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  expectScreen(r.lastScreen, {{7, {{10, entryPrompt(1) + "? 1"}}},
                              {9, {{10, entryPrompt(2) + "? 2"}}},
                              {11, {{10, entryPrompt(3) + "? 3"}}},
                              {21, {{10, kQuestion}}}});
}

TEST_F(GroupSkipProgramTest, YesAfterF10AsksAllSixAgain) {
  ScriptedRun r;
  enter(start(r.terminal, "12"), {"50", "51"}).type("52");
  r.terminal.pressDuringWork(kF10).type("\r").type("y");
  // If 50 and 51 had been kept, the round would have run with 50, 51, 43, 44, 45 and 1, and the
  // figure for groups of 2 would be 7 instead of 2.
  enter(r.terminal, {"43", "44", "45", "1", "13", "14"}).type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  expectScreen(r.lastScreen, reportTexts({0, 2, 7, 12, 1}));
}

TEST_F(GroupSkipProgramTest, F10BeforeTheEntryScreenDoesNothing) {
  ScriptedRun r;
  // Both presses come before the entry screen arms the key, one in the name and one between the
  // digits of 12. The 12 for groups of 4 shows that the count survived whole.
  r.terminal.type("DATA6").pressDuringWork(kF10).type("\r").type("1").pressDuringWork(kF10);
  r.terminal.type("2\r");
  enter(r.terminal, {"43", "44", "45", "1", "13", "14"}).type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  expectScreen(r.lastScreen, reportTexts({0, 2, 7, 12, 1}));
}

TEST_F(GroupSkipProgramTest, F10AtTheQuestionAsksItAgainAndDropsTheKey) {
  for (const bool secondNo : {false, true}) {
    ScriptedRun r;
    enter(start(r.terminal, "12"), {"1", "2", "3", "4", "5", "6"});
    // The "n" that follows F10 is lost with it. A script with only that one runs out of input, and
    // it takes a second "n" to end normally.
    r.terminal.type("").pressDuringWork(kF10).type("n");
    if (secondNo) {
      r.terminal.type("n");
    }
    run(r);
    EXPECT_EQ(r.status, secondNo ? console::kExitNormal : console::kExitInputEnded);
  }
}

// Presses F10 at the `delay`-th check point after `shown` first holds for the screen.
class F10WhenShown : public ScriptedTerminal {
 public:
  F10WhenShown(std::function<bool(const console::Screen&)> shown, int delay)
      : shown_(std::move(shown)), delay_(delay) {}
  void attach(console::Screen& screen) override { screen_ = &screen; }
  std::size_t readInput(std::span<std::uint8_t> buffer,
                        std::chrono::milliseconds timeout) override {
    // The order of the tests matters: the screen pointer is null until attach(), and checks_ may
    // only count reads made once the awaited text is up. After the one press, reads go to the
    // script again.
    if (!pressed_ && screen_ != nullptr && shown_(*screen_) && ++checks_ >= delay_) {
      pressed_ = true;
      std::copy(kF10.begin(), kF10.end(), buffer.begin());
      return kF10.size();
    }
    return ScriptedTerminal::readInput(buffer, timeout);
  }

 private:
  std::function<bool(const console::Screen&)> shown_;
  int delay_;
  int checks_ = 0;
  bool pressed_ = false;
  console::Screen* screen_ = nullptr;
};

TEST_F(GroupSkipProgramTest, F10DuringTheReportKeepsTheLinesPrintedSoFar) {
  // The literal is split because a hex escape takes in every hex digit that follows, so the 5
  // would otherwise become part of it.
  const std::string fiveBunchLine =
      "\xF9"
      "5-Bunch to play:  2 ";
  // The third check point after the first line is inside the search for the next figure;
  // without a poll there it would be the printing of the next label.
  F10WhenShown terminal(
      [&](const console::Screen& screen) {
        return screen.rowText(13).find(fiveBunchLine) != std::string::npos;
      },
      3);
  // None of these numbers is in a drawing, so the search after the first line has all twelve
  // drawings to go through and F10 can land inside it.
  enter(start(terminal, "12"), {"50", "51", "52", "53", "54", "55"}).type("n");
  console::testing::RecordingAudio audio;
  const int status = console::runProgram(terminal, audio, console::testing::realFileSystem(),
                                         "GROUPSKIP", runGroupSkip);
  EXPECT_EQ(status, console::kExitNormal);
  expectScreen(terminal.lastScreen(), {{13, {{5, fiveBunchLine}}}, {21, {{10, kQuestion}}}});
}

TEST_F(GroupSkipProgramTest, BadFileNameShowsRecoveryThenLoadsTheCorrectedFile) {
  ScriptedRun r;
  // The missing file is noticed only after the count is typed. One correction has to serve both
  // readings: a second recovery would swallow the entries that follow.
  r.terminal.type("NOSUCH\r").type("12\r").type("DATA6\r").type("k");
  enter(r.terminal, {"43", "44", "45", "1", "13", "14"}).type("n");
  run(r);
  EXPECT_EQ(r.status, console::kExitNormal);
  expectScreen(r.lastScreen, reportTexts({0, 2, 7, 12, 1}));

  ScriptedRun recovery;
  recovery.terminal.type("A+B\r").type("12\r");
  run(recovery);
  EXPECT_EQ(console::testing::textAt(recovery.lastScreen, 11, 15, 30),
            " *** ERROR = Bad file name ***");
}

TEST_F(GroupSkipProgramTest, FatalEndings) {
  // DATA6 has twelve drawings, so 13 fails during loading and -1 while the tables are sized, both
  // before any entry screen. The messages stop short of the address, which is not compared.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"13", "Input past end of file in module GROUPSKIP at address "},
      {"-1", "Subscript out of range in module GROUPSKIP at address "},
  };
  for (const auto& [count, message] : cases) {
    SCOPED_TRACE(count);
    ScriptedRun r;
    start(r.terminal, count);
    run(r);
    EXPECT_EQ(r.status, console::kExitError);
    const std::string screen = console::testing::screenUtf8(r.lastScreen);
    EXPECT_NE(screen.find(message), std::string::npos) << screen;
    EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos);
    EXPECT_EQ(screen.find("Enter the 1st"), std::string::npos);
  }
}

}  // namespace
}  // namespace groupskip
