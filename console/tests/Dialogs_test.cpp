/*
 * Drives the dialogue helpers through scripted runs: a test queues key presses in the run's
 * terminal, runs a body against a Console, then checks the screen and exit status left in the run.
 * Values that exist only while the body runs, such as the cursor position or a returned name, are
 * copied out through captured locals. Keys must be queued before the run starts, in the order the
 * prompts will consume them. Screen rows and columns count from 1, while the substr offsets
 * applied to a row count from 0.
 */
#include "console/dialogue/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/DataFile.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/FileRecovery.h"
#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace console {
namespace {

using testing::rowUtf8;
using testing::ScriptedRun;

// Drops the TunePlayer that runScripted passes along, as no body here needs it. The name "TEST"
// comes back in the fatal messages as "in module TEST".
void runTest(ScriptedRun& run, const std::function<void(Console&)>& body) {
  testing::runScripted(run, "TEST", [&](Console& console, TunePlayer&) { body(console); });
}

TEST(DrawFrame, DrawsADoubleLineBoxAndLeavesItsInside) {
  ScriptedRun run;
  runTest(run, [](Console& console) {
    console.locate(11, 20);
    console.printText("inside", PrintEnd::Stay);
    // Top, left, bottom, right: columns 14 to 30 make 17 cells, 15 of them between the borders.
    // The text at column 20 thus has five blanks before it and four after it.
    drawFrame(console, 10, 14, 12, 30);
    console.endProgram();
  });
  EXPECT_EQ(
      rowUtf8(run.lastScreen, 10), std::string(13, ' ') + "╔" + [] {
        // Built in a loop because "═" takes several bytes in UTF-8, so the count-and-char string
        // constructor cannot repeat it.
        std::string line;
        for (int i = 0; i < 15; ++i) {
          line += "═";
        }
        return line;
      }() + "╗");
  EXPECT_EQ(rowUtf8(run.lastScreen, 11), std::string(13, ' ') + "║     inside    ║");
  // rowText gives the code page 437 bytes, one per cell, so here the offset and length are plain
  // column counts.
  EXPECT_EQ(run.lastScreen.rowText(12).substr(13, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");
}

TEST(DrawFrame, FullScreenFrameEndsWithTheCursorOnRow24) {
  ScriptedRun run;
  int row = 0;
  int column = 0;
  runTest(run, [&](Console& console) {
    drawScreenFrame(console);
    row = console.screen().cursorRow();
    column = console.screen().cursorColumn();
    console.endProgram();
  });
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(run.lastScreen.rowText(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
  for (int r = 2; r <= 22; ++r) {
    EXPECT_EQ(run.lastScreen.rowText(r), "\xBA" + std::string(78, ' ') + "\xBA") << r;
  }
  EXPECT_EQ(run.lastScreen.rowText(23), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(rowUtf8(run.lastScreen, 24), "");
}

TEST(AskYesNo, WrongKeysSignalAndAskAgainUntilYesOrNo) {
  struct Case {
    std::vector<std::string> keys;  // one key press each
    YesNoAnswer answer;
    int wrongKeys;
  };
  const std::string up(testing::kUp);
  // Either letter case is accepted. In the third case "x" and Enter are both wrong, giving two
  // signals and three questions before "Y" ends it.
  for (const Case& c :
       {Case{{"y"}, YesNoAnswer::Yes, 0}, Case{{"N"}, YesNoAnswer::No, 0},
        Case{{"x", "\r", "Y"}, YesNoAnswer::Yes, 2}, Case{{up, "n"}, YesNoAnswer::No, 1}}) {
    ScriptedRun run;
    for (const std::string& key : c.keys) {
      run.terminal.type(key);
    }
    int questions = 0;
    int signals = 0;
    YesNoAnswer answer{};
    runTest(run, [&](Console& console) {
      answer = askYesNo(
          console, [&] { ++questions; }, [&] { ++signals; });
      console.endProgram();
    });
    EXPECT_EQ(answer, c.answer) << c.keys.size();
    EXPECT_EQ(signals, c.wrongKeys) << c.keys.size();
    EXPECT_EQ(questions, c.wrongKeys + 1) << c.keys.size();
  }
}

TEST(AskYesNo, KeysTypedDuringTheReportAreDiscarded) {
  ScriptedRun run;
  // The early "n" would answer No if it were kept, so a Yes shows that it was thrown away.
  run.terminal.pressDuringWork("n").type("y");
  YesNoAnswer answer{};
  runTest(run, [&](Console& console) {
    console.printText("report line", PrintEnd::NewLine);
    answer = askYesNo(
        console, [] {}, [] {});
    console.endProgram();
  });
  EXPECT_EQ(answer, YesNoAnswer::Yes);
}

TEST(RecoverFileError, ShowsTheScreenAndTakesTheNewName) {
  ScriptedRun run;
  // The first entry answers the name prompt, the space answers "Press a key to continue...".
  run.terminal.type("DATA6\r").type(" ");
  std::string name;
  runTest(run, [&](Console& console) {
    name = recoverFileError(console, ErrorCode::FileNotFound);
    console.endProgram();
  });
  EXPECT_EQ(name, "DATA6");
  const Screen& screen = run.lastScreen;
  EXPECT_EQ(screen.rowText(10).substr(13, 57), "\xC9" + std::string(55, '\xCD') + "\xBB");
  EXPECT_EQ(rowUtf8(screen, 11), std::string(13, ' ') +
                                     "║ *** ERROR = Bad file name or path not found ***" +
                                     std::string(7, ' ') + "║");
  EXPECT_EQ(rowUtf8(screen, 12), std::string(13, ' ') +
                                     "║ Type the correct file name and path: ? DATA6" +
                                     std::string(10, ' ') + "║");
  // Counted in UTF-8 bytes: 13 blanks, 3 for the border and 27 for the text. The rest of the row
  // is not compared.
  EXPECT_EQ(rowUtf8(screen, 13).substr(0, 13 + 3 + 27),
            std::string(13, ' ') + "║ Press a key to continue...");
  EXPECT_EQ(screen.rowText(14).substr(13, 57), "\xC8" + std::string(55, '\xCD') + "\xBC");
}

TEST(RecoverFileError, BadFileNameHasItsOwnMessageAndOtherCodesAreFatal) {
  ScriptedRun run;
  run.terminal.type("x\r").type(" ");
  runTest(run, [&](Console& console) {
    EXPECT_EQ(recoverFileError(console, ErrorCode::BadFileName), "x");
    // Checked before the next call, whose fatal ending replaces this screen. Offset 14 skips the
    // border in column 14.
    EXPECT_EQ(console.screen().rowText(11).substr(14, 30), " *** ERROR = Bad file name ***");
    (void)recoverFileError(console, ErrorCode::PermissionDenied);
  });
  // The second call ended the run by itself, which is why the body has no endProgram.
  EXPECT_EQ(run.status, kExitError);
  EXPECT_EQ(rowUtf8(run.lastScreen, 2).rfind("Permission denied in module TEST", 0), 0U);
}

TEST(OpenWithRecovery, RetriesUnderTheNewNameUntilItOpens) {
  testing::TempDir dir;
  dir.write("DATA6", "1,2,3,4,5,6\r\n");
  // Makes the bare file names resolve inside dir. Declared after dir, it is destroyed before it.
  const testing::WorkingDirectory cwd(dir.path());
  ScriptedRun run;
  // "missing" is not found, "a+b" is refused as a bad name, and "DATA6" opens: two recoveries,
  // each taking a name and a key.
  run.terminal.type("a+b\r").type(" ").type("DATA6\r").type(" ");
  std::string name;
  std::int16_t first = 0;
  runTest(run, [&](Console& console) {
    DataFile file(console.files());
    name = openWithRecovery(console, file, "missing");
    first = file.readInteger();
    console.endProgram();
  });
  EXPECT_EQ(run.status, kExitNormal);
  EXPECT_EQ(name, "DATA6");
  EXPECT_EQ(first, 1);
  // The message of the second recovery, still on screen because the successful open draws nothing
  // over it.
  EXPECT_EQ(run.lastScreen.rowText(11).substr(14, 30), " *** ERROR = Bad file name ***");
}

// Errors with no recovery: a cleared screen, then the fatal ending.
TEST(OpenWithRecovery, OtherErrorsEndOnAClearedScreen) {
  struct Case {
    std::string name;
    // The closing "k" in each case answers "Hit any key to return to system"; "." goes there
    // directly, without a recovery screen.
    std::vector<std::string> keys;
    std::string message;
  };
  const std::vector<Case> cases = {
      // The recovery screen takes an empty name, which no open accepts.
      {"missing", {"\r", " ", "k"}, "Bad file name or number in module TEST"},
      {".", {"k"}, "Path/File access error in module TEST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const testing::WorkingDirectory cwd(dir.path());
    ScriptedRun run;
    for (const std::string& key : c.keys) run.terminal.type(key);
    runTest(run, [&](Console& console) {
      // Leaves text on the first row, so that finding the row blank afterwards proves the
      // clearing.
      console.printText("earlier screen", PrintEnd::NewLine);
      DataFile file(console.files());
      (void)openWithRecovery(console, file, c.name);
    });
    EXPECT_EQ(run.status, kExitError);
    EXPECT_EQ(rowUtf8(run.lastScreen, 1), "");
    // rfind from position 0 matches only at the start, so this tests a prefix.
    EXPECT_EQ(rowUtf8(run.lastScreen, 2).rfind(c.message, 0), 0U);
    EXPECT_EQ(rowUtf8(run.lastScreen, 4), "Hit any key to return to system");
  }
}

TEST(ErrorText, KnownAndUnknownCodes) {
  EXPECT_EQ(errorText(static_cast<ErrorCode>(61)), "Disk full");
  EXPECT_EQ(errorText(static_cast<ErrorCode>(75)), "Path/File access error");
  EXPECT_EQ(errorText(static_cast<ErrorCode>(9)), "Subscript out of range");
  // Codes without a text of their own, low or high, share one fallback.
  EXPECT_EQ(errorText(static_cast<ErrorCode>(1)), "Unprintable error");
  EXPECT_EQ(errorText(static_cast<ErrorCode>(999)), "Unprintable error");
}

}  // namespace
}  // namespace console
