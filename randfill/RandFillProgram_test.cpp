/*
 * Runs the RANDFILL dialogue from end to end on a scripted terminal and checks what a user would
 * be left with: the exit status, the last screen and the bytes of "DATA". A test makes a temporary
 * folder, types its keys into a ScriptedRun, and lets runRandFill run the program there with a
 * scripted random source, so that the expected file is known in advance. The keys have to be
 * queued before the run starts, and the results are read from the run and the folder after it.
 * Where a script stops at a question, the run ends with the input-ended status and the screen
 * shows that question. The tests for file modes, file replacement and a full disk need POSIX calls
 * and are left out on Windows.
 */
#include "RandFillProgram.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CombinationDraw.h"
#include "console/dialogue/Console.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace randfill {
namespace {

using console::testing::kF10;
using console::testing::kUp;
using console::testing::rowUtf8;
using console::testing::screenUtf8;
using console::testing::ScriptedRun;
using console::testing::TempDir;
using console::testing::textAt;
using console::testing::WorkingDirectory;

// Draws the same numbers over and over (for a game of 49), and looks at the screen on every
// draw, so a test sees the count as each combination is being drawn.
class CyclingSource : public RandomSource {
 public:
  // The console may be null only together with countsSeen, since next() reads the screen only when
  // there is a list to fill.
  CyclingSource(std::vector<int> numbers, const console::Console* console,
                std::vector<std::string>* countsSeen)
      : numbers_(std::move(numbers)), console_(console), countsSeen_(countsSeen) {}
  std::uint32_t next() override {
    if (countsSeen_ != nullptr) {
      // Five characters from row 12, column 56 hold a one-digit count such as "( 1 )"; a longer
      // count would be cut off here.
      const std::string count = textAt(console_->screen(), 12, 56, 5);
      // The six draws of a combination see the same count, so only a change is recorded; the first
      // look is recorded even if the place is still blank.
      if (countsSeen_->empty() || countsSeen_->back() != count) countsSeen_->push_back(count);
    }
    const int number = numbers_[index_++ % numbers_.size()];
    // The smallest numerator that a game of 49 turns into this number, taking floor(r * 49) + 1.
    // The added 48 rounds the division up. For 14, 13 * 2^24 / 49 becomes 4451099, and 4451099 *
    // 49 is just above 13 * 2^24; rounded down, 4451098 would fall just below it and give 13. The
    // largest product, 48 * 2^24, still fits in 32 bits.
    return static_cast<std::uint32_t>(((number - 1) * kRandomScale + 48u) / 49u);
  }

 private:
  std::vector<int> numbers_;
  // Runs on from one combination to the next. A list of six numbers that are all accepted
  // therefore starts again with each combination, and so gives the same line each time.
  std::size_t index_ = 0;
  const console::Console* console_;
  std::vector<std::string>* countsSeen_;
};

// The default source's combination as it stands in the file: in drawn order, not sorted, 17 bytes
// with its line end. The full-disk test counts in these bytes.
const std::string kLine = "14,3,27,41,8,33\r\n";

// Runs RANDFILL in `dir` with the keys scripted in `run`; generation k (from 0) draws from
// sources[k] (the last one again when there are fewer).
void runRandFill(ScriptedRun& run, const TempDir& dir,
                 std::vector<std::vector<int>> sources = {{14, 3, 27, 41, 8, 33}},
                 std::vector<std::string>* countsSeen = nullptr) {
  // Held until the function returns, so that the bare name "DATA" means the file in the test's own
  // folder.
  const WorkingDirectory inDir(dir.path());
  console::testing::runScripted(
      run, "RANDFILL", [&](console::Console& console, console::TunePlayer&) {
        // Lives outside the factory, so the count carries over when a Yes starts another
        // generation.
        std::size_t generation = 0;
        RandFillProgram program(console, [&]() -> std::unique_ptr<RandomSource> {
          // With two lists, generations 0, 1, 2 take lists 0, 1, 1. The list of sources must not
          // be empty, as size() - 1 would wrap round.
          const auto& numbers = sources[std::min(generation++, sources.size() - 1)];
          return std::make_unique<CyclingSource>(numbers, &console, countsSeen);
        });
        // Does not come back: the program leaves through one of the console's endings, and the
        // tests read the outcome from `run`.
        program.run();
      });
}

std::string repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // After each line `start` stands just past its "\r\n", so at the end it equals the size only if
  // nothing follows the last line end. Empty input passes and gives no lines.
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end after a whole line";
  return lines;
}

const std::string kGameQuestion =
    "  HOW MANY NUMBERS HAS YOUR LOTTO GAME :\n"
    " (39, OR 40, OR 44, OR 45, OR 48, OR 49, OR 52, OR 54 ETC? ";
const std::string kTotalQuestion =
    "  HOW MANY COMBINATIONS TO GENERATE :\n"
    " (RECOMMENDED: 200 OR 300): ?";
const std::string kRunAgain = "       RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?";

bool endsWith(const std::string& text, const std::string& tail) {
  // The sizes are compared first because the subtraction below is unsigned and would wrap for a
  // text shorter than the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(RandFillDialogue, HelpScreenFillsRows2To16AndTheQuestionsFollowByNewLines) {
  TempDir dir;
  ScriptedRun run;
  // No answer follows for the second question, so the run ends there and the last screen still
  // holds the help text with both questions.
  run.terminal.type("49\r");
  runRandFill(run, dir);
  EXPECT_EQ(run.status, console::kExitInputEnded);
  const std::vector<std::string> expected = {
      "",
      " THIS PROGRAM GENERATES RANDOM COMBINATIONS WHICH ARE SAVED TO",
      " A DISK FILE NAMED data. THE COMBINATIONS ARE ADDED AT THE BOTTOM",
      " OF ANY EXISTING data FILE AND does not erase THE PAST DRAWINGS YOU",
      " ALREADY HAD TYPED. IF data WAS NOT ALREADY CREATED, THE PROGRAM WILL",
      " CREATE THE FILE. THE PROGRAM IS USEFUL FOR LOTTO GAMES WITH A SHORT",
      " HISTORY -- FEWER THAN 100 DRAWINGS. YOU CAN GENERATE AS MANY RANDOM",
      " COMBINATIONS AS YOU WANT, BUT IT IS BEST TO GENERATE A ROUND FIGURE:200 OR 300.",
      " IN SUCH A CASE, YOU KNOW EXACTLY HOW MANY 'REAL' DRAWINGS YOUR LOTTO",
      " GAME HAS -- DEDUCT 200 FROM TOTAL NUMBER OF LINES IN data FILE.",
      " THOSE 200 OR 300 COMBIANTIONS added TO YOUR data FILE WILL BE USED",
      " BY OUR LOTTO PROGRAMS TO ELIMINATE GROUPS OF 5 OR 6 NUMBERS .",
      " IT IS UNLIKELY THAT ANY OF THE 200-300 COMBS WILL HAVE 5 OR 6 WINNING",
      " NUMBERS WITHIN THE NEXT 2 YEARS...",
      " SO, PAY ATTENTION TO THE PROMPTS ASKING FOR VARIOUS NUMBERS OF PAST",
      " DRAWINGS TO SET THE ELIMINATING CONDITIONS...",
      "",
      "  HOW MANY NUMBERS HAS YOUR LOTTO GAME :",
      " (39, OR 40, OR 44, OR 45, OR 48, OR 49, OR 52, OR 54 ETC? 49",
      "",
      "  HOW MANY COMBINATIONS TO GENERATE :",
      " (RECOMMENDED: 200 OR 300): ?",
      "",
      "",
      "",
  };
  // Rows are numbered from 1 and the vector from 0. All 25 are compared, which also proves that
  // nothing stands below the second question.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(rowUtf8(run.lastScreen, row), expected[static_cast<std::size_t>(row - 1)]) << row;
  }
  EXPECT_EQ(run.terminal.bells(), 0);
}

TEST(RandFillDialogue, GenerationCountsInPlaceWritesTheLinesAndEndsAtOnce) {
  TempDir dir;
  ScriptedRun run;
  run.terminal.type("49\r").type("3\r");
  std::vector<std::string> countsSeen;
  runRandFill(run, dir, {{14, 3, 27, 41, 8, 33}}, &countsSeen);
  EXPECT_EQ(run.status, console::kExitNormal);
  EXPECT_EQ(dir.read("DATA"), repeat(kLine, 3));
  // While combination k + 1 is drawn, the count k stands at row 12, column 56.
  EXPECT_EQ(countsSeen, (std::vector<std::string>{"     ", "( 1 )", "( 2 )"}));
  // The final message, and nothing else: no question after a completed run.
  EXPECT_EQ(screenUtf8(run.lastScreen),
            "\n\n\n\n          3 COMBINATIONS WERE WRITTEN TO 'Data' FILE.");
  EXPECT_TRUE(run.terminal.scriptUsedUp());
}

TEST(RandFillDialogue, WritingScreenShowsBothLinesAndTheCountBehindThem) {
  TempDir dir;
  ScriptedRun run;
  // F10 on seeing the fifth combination counted falls inside the generation; N ends there.
  run.terminal.type("49\r").type("1000\r");
  // The key is tied to what the screen shows and not to a time. The total of 1000 leaves plenty of
  // combinations to go, so the generation is still running when F10 arrives.
  run.terminal.pressWhenShown("( 5 )", kF10).type("n");
  runRandFill(run, dir);
  EXPECT_EQ(run.status, console::kExitNormal);
  const std::string row12 = rowUtf8(run.lastScreen, 12);
  // 55 characters of text and 5 of a one-digit count. Index 55 in the string is column 56 on the
  // screen.
  ASSERT_EQ(row12.size(), 60u) << row12;
  EXPECT_EQ(row12.substr(0, 55), std::string(19, ' ') + "WRITING THE COMBINATIONS TO DISK... ");
  // For "( 5 )" these three characters are " 5 "; stoi skips the leading blank and stops at the
  // next one.
  const int written = std::stoi(row12.substr(56, 3));
  EXPECT_EQ(row12.substr(55, 2), "( ");
  EXPECT_EQ(row12.back(), ')');
  EXPECT_EQ(rowUtf8(run.lastScreen, 13), std::string(22, ' ') + "PLEASE, DO NOT INTERRUPT!...");
  EXPECT_EQ(rowUtf8(run.lastScreen, 14), "");
  EXPECT_EQ(rowUtf8(run.lastScreen, 15), kRunAgain);
  // Every line counted on the screen is in the file, whole, and nothing more.
  EXPECT_GE(written, 5);
  EXPECT_LT(written, 1000);
  // Comparing with exactly `written` lines catches both a line counted but not saved and one saved
  // but not counted, wherever F10 happened to fall.
  EXPECT_EQ(dir.read("DATA"), repeat(kLine, written));
}

TEST(RandFillDialogue, F10DuringTheQuestionsThenNoEndsWithoutWriting) {
  TempDir dir;
  ScriptedRun run;
  // The entry being typed completes first; its value is dropped.
  run.terminal.type("49" + std::string(kF10) + "\r").type("n");
  runRandFill(run, dir);
  EXPECT_EQ(run.status, console::kExitNormal);
  EXPECT_TRUE(endsWith(screenUtf8(run.lastScreen), kGameQuestion + "49\n\n\n" + kRunAgain))
      << screenUtf8(run.lastScreen);
  // The file is not even created, as the dialogue never got as far as generating.
  EXPECT_FALSE(std::filesystem::exists(dir.file("DATA")));
  EXPECT_TRUE(run.terminal.scriptUsedUp());
}

TEST(RandFillDialogue, WrongKeysBeepAndAskAgainThenYesAsksBelowWithF10ArmedAgain) {
  TempDir dir;
  ScriptedRun run;
  const std::string withF10 = "49" + std::string(kF10) + "\r";
  // The x and the arrow are the two wrong keys: each must beep once and bring the question again,
  // which makes three questions in all before the Y is taken.
  run.terminal.type(withF10).type("x").type(std::string(kUp)).type("Y");
  // The same entry once more: F10 must work after a Yes as it did the first time.
  run.terminal.type(withF10).type("N");
  runRandFill(run, dir);
  EXPECT_EQ(run.status, console::kExitNormal);
  EXPECT_EQ(run.terminal.bells(), 2);
  EXPECT_TRUE(endsWith(screenUtf8(run.lastScreen),
                       kGameQuestion + "49\n\n\n" + kRunAgain + "\n\n\n" + kRunAgain + "\n\n\n" +
                           kRunAgain + "\n\n" + kGameQuestion + "49\n\n\n" + kRunAgain))
      << screenUtf8(run.lastScreen);
  EXPECT_FALSE(std::filesystem::exists(dir.file("DATA")));
  EXPECT_TRUE(run.terminal.scriptUsedUp());
}

TEST(RandFillDialogue, InterruptedGenerationThenYesRunsAgainAndKeepsTheEarlierLines) {
  TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  ScriptedRun run;
  run.terminal.type("49\r").type("1000\r");
  run.terminal.pressWhenShown("( 5 )", kF10).type("y").type("49\r").type("2\r");
  // Different numbers for the second generation show which lines came from which one. Neighbours
  // in its list are exactly 2 apart, the smallest distance that the seeded test below allows.
  runRandFill(run, dir, {{14, 3, 27, 41, 8, 33}, {1, 3, 5, 7, 9, 11}});
  // The second generation opened "DATA" again, after the interrupted one's last whole line.
  EXPECT_EQ(run.status, console::kExitNormal);
  const std::vector<std::string> lines = linesOf(dir.read("DATA"));
  // One line from before, at least five from the interrupted generation and two from the second
  // make 8. The upper bound is 1 + 1000 + 2 = 1003, reached only if the interruption had no
  // effect.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_LT(lines.size(), 1003u);
  EXPECT_EQ(lines.front(), "1,2,3,4,5,6");
  // Covers the interrupted generation's lines only: the first line and the last two are checked
  // apart. Writing i + 2 on the left avoids subtracting from an unsigned size.
  for (std::size_t i = 1; i + 2 < lines.size(); ++i) EXPECT_EQ(lines[i], "14,3,27,41,8,33") << i;
  EXPECT_EQ(lines[lines.size() - 2], "1,3,5,7,9,11");
  EXPECT_EQ(lines.back(), "1,3,5,7,9,11");
  // The message counts the second generation alone, not the lines kept from the first.
  EXPECT_EQ(rowUtf8(run.lastScreen, 5), "          2 COMBINATIONS WERE WRITTEN TO 'Data' FILE.");
}

TEST(RandFillDialogue, GameSizesBelow16AreRefusedAndAskedAgain) {
  for (const std::string size : {"15", "12", "0", "-20"}) {
    TempDir dir;
    ScriptedRun run;
    // The 16 typed next must be accepted, which fixes the limit from both sides. The script then
    // ends at the question for the total, so no file may appear.
    run.terminal.type(size + "\r").type("16\r");
    runRandFill(run, dir);
    std::string expected = kGameQuestion;
    expected += size;
    expected += "\n  THE GAME MUST HAVE AT LEAST 16 NUMBERS\n\n";
    expected += kGameQuestion;
    expected += "16\n\n";
    expected += kTotalQuestion;
    EXPECT_TRUE(endsWith(screenUtf8(run.lastScreen), expected)) << size << "\n"
                                                                << screenUtf8(run.lastScreen);
    EXPECT_FALSE(std::filesystem::exists(dir.file("DATA"))) << size;
  }
}

TEST(RandFillDialogue, SeededRunsKeepTheRulesFromTheSmallestGameUp) {
  for (const std::int16_t gameSize : std::vector<std::int16_t>{16, 49}) {
    TempDir dir;
    ScriptedRun run;
    run.terminal.type(std::to_string(gameSize) + "\r").type("300\r");
    {
      const WorkingDirectory inDir(dir.path());
      console::testing::runScripted(
          run, "RANDFILL", [&](console::Console& console, console::TunePlayer&) {
            // Real pseudo-random draws in place of a scripted list, with a fixed seed so that a
            // failure can be repeated.
            RandFillProgram(console, [&] { return std::make_unique<SeededSource>(99); }).run();
          });
    }
    const std::vector<std::string> lines = linesOf(dir.read("DATA"));
    ASSERT_EQ(lines.size(), 300u) << gameSize;
    for (const std::string& line : lines) {
      std::vector<int> numbers;
      std::size_t pos = 0;
      // The <= lets a comma at the end of the line yield an empty field, which fails below. For
      // "14,3" the fields start at 0 and 3; after the last one pos is 5, past the size of 4, and
      // the loop ends.
      while (pos <= line.size()) {
        const std::size_t comma = std::min(line.find(',', pos), line.size());
        const std::string field = line.substr(pos, comma - pos);
        ASSERT_FALSE(field.empty()) << line;
        // Digits only: stoi alone would accept a blank or a sign in front and ignore whatever
        // follows the number.
        ASSERT_EQ(field.find_first_not_of("0123456789"), std::string::npos) << line;
        numbers.push_back(std::stoi(field));
        pos = comma + 1;
      }
      ASSERT_EQ(numbers.size(), 6u) << line;
      for (std::size_t a = 0; a < numbers.size(); ++a) {
        EXPECT_GE(numbers[a], 1) << line;
        EXPECT_LE(numbers[a], gameSize) << line;
        for (std::size_t b = a + 1; b < numbers.size(); ++b) {
          // Each pair is compared, not just neighbours in the line, because the numbers are not
          // sorted. A distance of at least 2 rules out both repeats and consecutive numbers such
          // as 8 and 9.
          EXPECT_GE(std::abs(numbers[a] - numbers[b]), 2) << line;
        }
      }
    }
  }
}

struct AppendCase {
  const char* name;
  // Tells a missing file from an empty one, as `before` is empty for both.
  bool exists;
  std::string before;
  std::string after;
};

TEST(RandFillDataFile, AppendsWholeLinesAndKeepsEveryExistingByte) {
  // Two lines are appended in each case. The closing 0x1A byte is the one thing that goes: the
  // first new line takes its place, so that no mark is left in the middle of the data.
  const std::vector<AppendCase> cases = {
      {"missing file is created", false, "", repeat(kLine, 2)},
      {"empty file", true, "", repeat(kLine, 2)},
      {"after the last line end", true, "1,2,3,4,5,6\r\n", "1,2,3,4,5,6\r\n" + repeat(kLine, 2)},
      {"a last line without line end gets one", true, "1,2,3\r\n4,5,6",
       "1,2,3\r\n4,5,6\r\n" + repeat(kLine, 2)},
      {"over the end-of-data mark", true, "1,2,3,4,5,6\r\n\x1a",
       "1,2,3,4,5,6\r\n" + repeat(kLine, 2)},
  };
  for (const AppendCase& c : cases) {
    TempDir dir;
    if (c.exists) dir.write("DATA", c.before);
    ScriptedRun run;
    run.terminal.type("49\r").type("2\r");
    runRandFill(run, dir);
    EXPECT_EQ(run.status, console::kExitNormal) << c.name;
    EXPECT_EQ(dir.read("DATA"), c.after) << c.name;
  }
}

TEST(RandFillDataFile, ATotalOfZeroOrLessStillWritesOneAndSaysSo) {
  for (const std::string total : {"0", "-5", "1"}) {
    TempDir dir;
    ScriptedRun run;
    run.terminal.type("49\r").type(total + "\r");
    runRandFill(run, dir);
    // One line is written for 0 and -5 as for 1, and the message must give the number really
    // written, not the one typed.
    EXPECT_EQ(dir.read("DATA"), kLine) << total;
    EXPECT_EQ(rowUtf8(run.lastScreen, 5), "          1 COMBINATIONS WERE WRITTEN TO 'Data' FILE.")
        << total;
  }
}

// The fatal ending's rows: the message, an empty row, the closing line.
void expectFatalEnding(const ScriptedRun& run, const std::string& message) {
  // A failed ASSERT in here leaves only this function; the calling test goes on with its own
  // checks.
  EXPECT_EQ(run.status, console::kExitError);
  const std::string screen = screenUtf8(run.lastScreen);
  const std::string head = message + " in module RANDFILL at address ";
  const std::size_t at = screen.find(head);
  ASSERT_NE(at, std::string::npos) << screen;
  const std::string rest = screen.substr(at + head.size());
  // The address takes nine characters, four hexadecimal digits on each side of a colon. Only its
  // form is checked, not its value. The size is asserted first because the index and the substr(9)
  // below rely on it.
  ASSERT_GE(rest.size(), 9u) << screen;
  EXPECT_EQ(rest[4], ':') << screen;
  EXPECT_EQ(rest.substr(0, 9).find_first_not_of("0123456789ABCDEF:"), std::string::npos) << screen;
  EXPECT_EQ(rest.substr(9), "\n\nHit any key to return to system") << screen;
}

TEST(RandFillDataFile, ADataFileThatCannotBeOpenedEndsWithItsError) {
  TempDir dir;
  // A folder under the file's name makes opening fail for any user, the superuser included.
  std::filesystem::create_directory(dir.file("DATA"));
  ScriptedRun run;
  run.terminal.type("49\r").type("5\r");
  runRandFill(run, dir);
  expectFatalEnding(run, "Path/File access error");
}

// Mode bits and a file size limit are POSIX.
#ifndef _WIN32
// File modes bind the superuser too while this thread's file-system user is another one
// (its file capabilities go with the change), so the check runs as in an ordinary account.
class AsOrdinaryUser {
 public:
  static constexpr uid_t kNobody = 65534;
  // setfsuid returns the previous id whether or not the change took place, so one call both
  // switches and remembers. An ordinary account may not switch, but there the read-only mode
  // already binds the owner.
  AsOrdinaryUser() : previous_(static_cast<uid_t>(::setfsuid(kNobody))) {}
  ~AsOrdinaryUser() { ::setfsuid(previous_); }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  uid_t previous_;
};

TEST(RandFillDataFile, AReadOnlyDataFileEndsWithPathFileAccessErrorAndStaysAsItWas) {
  TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  ::chmod(dir.file("DATA").c_str(), 0444);
  // The folder open to all: the refusal must come from the file's own mode.
  ::chmod(dir.file("").c_str(), 0755);
  // Created after the file and its modes are set up, which needs the owner's rights, and destroyed
  // before `dir`, so the old identity is back by the time the folder goes.
  const AsOrdinaryUser ordinary;
  ScriptedRun run;
  run.terminal.type("49\r").type("5\r");
  runRandFill(run, dir);
  expectFatalEnding(run, "Path/File access error");
  EXPECT_EQ(dir.read("DATA"), "1,2,3,4,5,6\r\n");
}

// Draws as CyclingSource does, and at its `replaceAt`th draw saves a new "DATA" the way an
// editor does: written under another name, then renamed over the old one.
class ReplacingSource : public RandomSource {
 public:
  ReplacingSource(const TempDir& dir, int replaceAt) : dir_(dir), replaceAt_(replaceAt) {}
  std::uint32_t next() override {
    // Counts from 1 and matches once, so the file is replaced a single time in a generation.
    if (++draws_ == replaceAt_) {
      dir_.write("DATA.new", "NEW\r\n");
      // The rename moves only the name: a program that has the old file open goes on writing to
      // that one.
      std::filesystem::rename(dir_.file("DATA.new"), dir_.file("DATA"));
    }
    return cycling_.next();
  }

 private:
  // Without a list of counts the source does not touch the console, so both pointers can be null.
  CyclingSource cycling_{{14, 3, 27, 41, 8, 33}, nullptr, nullptr};
  // Only a reference: the folder must outlive the source.
  const TempDir& dir_;
  int replaceAt_;
  int draws_ = 0;
};

// Lines written to a file that "DATA" no longer names are lost to every reader: no success.
TEST(RandFillDataFile, ADataFileReplacedDuringTheRunEndsWithAnErrorAndTheCount) {
  TempDir dir;
  dir.write("DATA", "1,2,3,4,5,6\r\n");
  ScriptedRun run;
  run.terminal.type("49\r").type("5\r");
  {
    const WorkingDirectory inDir(dir.path());
    console::testing::runScripted(run, "RANDFILL",
                                  [&](console::Console& console, console::TunePlayer&) {
                                    // Replaced while the third combination is drawn.
                                    RandFillProgram(console, [&] {
                                      // Two combinations take 2 * 6 = 12 draws, so the 13th is the
                                      // first draw of the third.
                                      return std::make_unique<ReplacingSource>(dir, 13);
                                    }).run();
                                  });
  }
  expectFatalEnding(run, "Path/File access error");
  EXPECT_EQ(rowUtf8(run.lastScreen, 5), "          5 COMBINATIONS WENT TO THE OLD 'Data' FILE,");
  EXPECT_EQ(rowUtf8(run.lastScreen, 6),
            "         WHICH WAS REPLACED OR REMOVED WHILE THEY WERE WRITTEN.");
  // None of the five lines may turn up in the new file, nor may the old contents come back.
  EXPECT_EQ(dir.read("DATA"), "NEW\r\n");
}

// A file size limit for this process: a write past it fails as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process; ignored, it leaves the write to fail with an error
    // that the program can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the signal gets its old handling back, so that no write can meet
  // the limit while the signal is deadly again.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(RandFillDataFile, AFullDiskEndsWithDiskFullAndLeavesOnlyWholeLines) {
  TempDir dir;
  const std::string before = "1,2,3,4,5,6\r\n";
  dir.write("DATA", before);
  ScriptedRun run;
  run.terminal.type("49\r").type("300\r");
  {
    // Room for five lines and two bytes of the sixth.
    const FileSizeLimit limit(before.size() + 5 * kLine.size() + 2);
    // The limit is 13 + 5 * 17 + 2 = 100 bytes and holds for whatever this process writes, so it
    // is dropped before the results are checked.
    runRandFill(run, dir);
  }
  expectFatalEnding(run, "Disk full");
  // 98 bytes remain: the two that still had room for the start of the sixth line must not be left
  // behind as a broken line.
  EXPECT_EQ(dir.read("DATA"), before + repeat(kLine, 5));
}
#endif

}  // namespace
}  // namespace randfill
