/*
 * Runs the console on scripted key bytes and checks what a program and its user would get: the
 * values returned, the rows of the last screen, the bells and the exit status. Apart from the
 * split sequences, each test puts its keys on the run's terminal first, then passes a body to
 * runTest, and reads the status and last screen from the run once the body has ended. A body ends
 * through endProgram, or is left by an error, a break or the end of the input. Key sequences cut
 * up in time are played by a terminal of their own.
 */
#include "console/dialogue/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "console/dialogue/TunePlayer.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace console {
namespace {

using testing::kF1;
using testing::kF10;
using testing::kUp;
using testing::rowUtf8;
using testing::ScriptedRun;

// Runs `body` as program TEST on the scripted keys of `run`.
void runTest(ScriptedRun& run, const std::function<void(Console&)>& body) {
  testing::runScripted(run, "TEST", [&](Console& console, TunePlayer&) { body(console); });
}

// The typed text ends with the Enter that lets the entry return; PrintTo counts on it when it cuts
// off the last character.
struct IntegerCase {
  std::string typed;
  std::int16_t expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << '"' << c.typed.substr(0, c.typed.size() - 1) << "\" Enter";
}

class ReadInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, ReturnsTheTypedValue) {
  ScriptedRun run;
  run.terminal.type(GetParam().typed);
  // No case expects -999, so a body that ends before the assignment cannot pass for the 0 of an
  // empty entry.
  std::int16_t value = -999;
  runTest(run, [&](Console& console) {
    value = console.readInteger();
    console.endProgram();
  });
  EXPECT_EQ(value, GetParam().expected);
  EXPECT_EQ(run.status, kExitNormal);
}

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, where rounding half up would
// turn the first into 13. An entry of nothing, or of blanks alone, counts as 0 and is not refused.
INSTANTIATE_TEST_SUITE_P(Cases, ReadInteger,
                         ::testing::Values(IntegerCase{"12\r", 12}, IntegerCase{"  12  \r", 12},
                                           IntegerCase{"12.5\r", 12}, IntegerCase{"13.5\r", 14},
                                           IntegerCase{"-7\r", -7}, IntegerCase{"\r", 0},
                                           IntegerCase{"   \r", 0}));

TEST(ConsoleEntry, PromptEchoAndNewLine) {
  ScriptedRun run;
  run.terminal.type("42\r");
  runTest(run, [](Console& console) {
    // Column 10 leaves nine blanks before the prompt, and the entry adds its own "? " after it, so
    // row 5 reads as one line.
    console.locate(5, 10);
    console.printText("Count: ", PrintEnd::Stay);
    (void)console.readInteger();
    // Enter moves the cursor to the start of the next row, although the prompt was printed to stay
    // on its own.
    EXPECT_EQ(console.screen().cursorRow(), 6);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
    console.endProgram();
  });
  EXPECT_EQ(rowUtf8(run.lastScreen, 5), "         Count: ? 42");
}

// A refused entry: its row stays, then the answer ("Overflow" for a value out of range) and
// "Redo from start", and the prompt again below.
TEST(ConsoleEntry, RefusedEntriesAreAnsweredThenAskedAgain) {
  struct Case {
    std::string bad;
    std::string retry;
    std::int16_t value;
    std::vector<std::string> rows;  // from row 3
  };
  // A plain refusal takes row 3 for the text, an empty row 4 and the message on row 5, so the
  // prompt returns on row 6; Overflow adds a row and moves it to row 7. 32768 is one above the
  // 16-bit range, while -32768 is its lowest value and is taken.
  const std::vector<Case> cases = {
      {"abc", "5", 5, {"? abc", "", "Redo from start", "? 5"}},
      {"12abc", "5", 5, {"? 12abc", "", "Redo from start", "? 5"}},
      {"1 2", "5", 5, {"? 1 2", "", "Redo from start", "? 5"}},
      {"12,", "5", 5, {"? 12,", "", "Redo from start", "? 5"}},
      {"32768", "-32768", -32768, {"? 32768", "", "Overflow", "Redo from start", "? -32768"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    ScriptedRun run;
    run.terminal.type(c.bad + "\r").type(c.retry + "\r");
    std::int16_t value = 0;
    runTest(run, [&](Console& console) {
      console.locate(3, 1);
      value = console.readInteger();
      console.endProgram();
    });
    EXPECT_EQ(value, c.value);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(rowUtf8(run.lastScreen, 3 + static_cast<int>(i)), c.rows[i]) << "row " << 3 + i;
    }
  }
}

TEST(ConsoleEntry, ReadLineTakesQuotedCommasAndRefusesBareOnes) {
  ScriptedRun run;
  // Four entries serve three calls, since the bare comma in the third is refused and asked again
  // within the same call. The first two take rows 1 and 2, the refused one row 3, an empty row
  // follows and the message lands on row 5. In the last entry the outer blanks and the quotes are
  // dropped.
  run.terminal.type("DATA6\r").type("\r").type("a,b\r").type("  \"a,b\"  \r");
  std::string first;
  // Starts with text, so that an empty result can only come from the call.
  std::string empty = "unset";
  std::string quoted;
  runTest(run, [&](Console& console) {
    first = console.readLine();
    empty = console.readLine();
    quoted = console.readLine();
    console.endProgram();
  });
  EXPECT_EQ(first, "DATA6");
  EXPECT_EQ(empty, "");
  EXPECT_EQ(quoted, "a,b");
  EXPECT_EQ(rowUtf8(run.lastScreen, 5), "Redo from start");
}

TEST(ConsoleEntry, EditingKeysRedrawTheEntryInPlace) {
  ScriptedRun run;
  // abc, two lefts, Ins, X (inserted), End, Backspace: "aXb".
  run.terminal.type("abc\x1b[D\x1b[D\x1b[2~X\x1b[F\x7f\r");
  std::string text;
  runTest(run, [&](Console& console) {
    console.locate(2, 1);
    text = console.readLine();
    console.endProgram();
  });
  // Two lefts from the end of abc stand on the b, X goes in before it to give aXbc, and End with
  // Backspace takes the c away.
  EXPECT_EQ(text, "aXb");
  EXPECT_EQ(rowUtf8(run.lastScreen, 2), "? aXb");
}

TEST(ConsoleEntry, EntryWrapsAndScrollsAtTheBottom) {
  ScriptedRun run;
  // With its "? " the entry fills 102 columns: 78 characters on the first row and 22 on the next.
  // The wrap from row 24 scrolls the first part up to row 23, and Enter scrolls again, which
  // leaves the two parts on rows 22 and 23.
  run.terminal.type(std::string(100, 'z') + "\r");
  std::string text;
  runTest(run, [&](Console& console) {
    console.locate(24, 1);
    text = console.readLine();
    console.endProgram();
  });
  EXPECT_EQ(text, std::string(100, 'z'));
  EXPECT_EQ(rowUtf8(run.lastScreen, 22), "? " + std::string(78, 'z'));
  EXPECT_EQ(rowUtf8(run.lastScreen, 23), std::string(22, 'z'));
}

TEST(ConsoleEntry, EntryOnRow25WrapsOntoRow24AndEditsInPlace) {
  ScriptedRun run;
  const std::string typed(85, 'q');
  run.terminal.type(typed + "\x7f\x7f\r");
  std::uint64_t scrolls = 0;
  runTest(run, [&](Console& console) {
    // The prompt takes columns 70 and 71, which leaves 72 to 80 for nine characters. Of the 85
    // typed two are taken back, so 83 - 9 = 74 stand on the wrapped row; Enter moves that row from
    // 24 to 23 while row 25 keeps its part.
    console.locate(25, 70);
    (void)console.readLine();
    scrolls = console.screen().scrollCount();
    console.endProgram();
  });
  // Nine characters fit on row 25; the wrap from row 25 scrolls once onto row 24, and the
  // Enter after the text scrolls once more. Editing never scrolls.
  EXPECT_EQ(scrolls, 2U);
  EXPECT_EQ(rowUtf8(run.lastScreen, 25), std::string(69, ' ') + "? " + std::string(9, 'q'));
  EXPECT_EQ(rowUtf8(run.lastScreen, 23), std::string(74, 'q'));
  EXPECT_EQ(rowUtf8(run.lastScreen, 24), "");
}

TEST(ConsoleEntry, The256thCharacterIsRefusedWithABeep) {
  ScriptedRun run;
  // An entry holds 255 characters; the one beyond is dropped with a bell, and the Enter after it
  // still ends the entry.
  run.terminal.type(std::string(256, '7') + "\r");
  std::string text;
  runTest(run, [&](Console& console) {
    text = console.readLine();
    console.endProgram();
  });
  EXPECT_EQ(text.size(), 255U);
  EXPECT_EQ(run.terminal.bells(), 1);
}

// A paste into a full entry refuses its keys by the thousand: the bell rings at most once per
// 100 ms, and the entry takes what fits as before.
TEST(ConsoleEntry, RefusedKeysRingTheBellAtMostOncePer100Ms) {
  ScriptedRun run;
  run.terminal.type(std::string(5000, '7') + "\r").type(std::string(300, '8') + "\r");
  std::vector<std::string> texts;
  runTest(run, [&](Console& console) {
    texts.push_back(console.readLine());
    // Real time passes here: 120 ms is more than the bell's 100 ms, so the first key refused in
    // the second entry can ring again. Without the sleep the second burst could stay silent and
    // the count would be 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    texts.push_back(console.readLine());
    console.endProgram();
  });
  EXPECT_EQ(texts, (std::vector<std::string>{std::string(255, '7'), std::string(255, '8')}));
  EXPECT_EQ(run.terminal.bells(), 2);
}

TEST(ConsoleKeys, ReadKeyGivesCharactersAndZeroForOtherKeys) {
  ScriptedRun run;
  run.terminal.type("x").type(kUp).type(kF1).type(kF10).type("\r");
  std::vector<int> keys;
  runTest(run, [&](Console& console) {
    for (int i = 0; i < 5; ++i) {
      keys.push_back(console.readKey());
    }
    console.endProgram();
  });
  EXPECT_EQ(keys, (std::vector<int>{'x', 0, 0, 0, 13}));  // F10 is a plain key until armed
}

// Keys pressed during work are thrown away before a question, except from a script of
// answers (a terminal that keeps type-ahead).
TEST(ConsoleKeys, FlushTypeAheadDiscardsKeysPressedDuringWorkUnlessScripted) {
  struct Case {
    bool discards;
    std::string pressed;
    int key;
  };
  // With discarding on, both y's are gone and the n answers; with it off, the y pressed first is
  // the answer and the n is left unread.
  for (const Case& c : {Case{true, "yy", 'n'}, Case{false, "y", 'y'}}) {
    SCOPED_TRACE(c.discards ? "discards" : "keeps");
    ScriptedRun run;
    run.terminal.setDiscardsTypeAhead(c.discards);
    run.terminal.pressDuringWork(c.pressed).type("n");
    int key = 0;
    runTest(run, [&](Console& console) {
      console.printText("working", PrintEnd::NewLine);  // a check point reads the keys
      console.flushTypeAhead();
      key = console.readKey();
      console.endProgram();
    });
    EXPECT_EQ(key, c.key);
  }
}

// A terminal whose bytes come in parts, each after a silence: a part comes when the console
// waits at least that long for input, and each shorter wait uses up that much of the silence.
// So the timing of a slow link is played without a clock.
class SplitInputTerminal : public Terminal {
 public:
  struct Part {
    std::chrono::milliseconds silenceBefore;
    std::string bytes;
  };
  explicit SplitInputTerminal(std::deque<Part> parts) : parts_(std::move(parts)) {}

  void present(const Screen&) override {}
  std::size_t readInput(std::span<std::uint8_t> buffer,
                        std::chrono::milliseconds timeout) override {
    // A read past the last part ends the test by this exception instead of waiting for ever.
    if (parts_.empty()) throw InputEnded{};
    Part& next = parts_.front();
    // A negative timeout waits without limit, so the part comes at once. Otherwise waits add up: a
    // part due after 60 ms and met by two waits of 40 ms has 20 ms left after the first and comes
    // on the second.
    if (timeout.count() >= 0 && timeout < next.silenceBefore) {
      next.silenceBefore -= timeout;
      return 0;
    }
    // One call takes the whole part off the queue, so a part has to fit the caller's buffer.
    const std::size_t count = std::min(buffer.size(), next.bytes.size());
    std::copy_n(next.bytes.begin(), count, buffer.begin());
    parts_.pop_front();
    return count;
  }
  void bell() override {}
  void pause(std::chrono::milliseconds) override {}
  [[nodiscard]] bool discardsTypeAhead() const override { return false; }
  [[nodiscard]] bool isInteractive() const override { return true; }
  void finish(const Screen&) override {}

 private:
  std::deque<Part> parts_;
};

struct SplitCase {
  const char* what;
  std::deque<SplitInputTerminal::Part> parts;
  std::string entry;  // what readLine returns (the entry overwrites)
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitSequence : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSequence, IsOneKeyOnceBegun) {
  // The terminal works on its own copy of the parts, since reading uses them up and the parameter
  // is const.
  SplitInputTerminal terminal(GetParam().parts);
  Console console(terminal, testing::realFileSystem(), "TEST");
  EXPECT_EQ(console.readLine(), GetParam().entry);
}

using namespace std::chrono_literals;
// In the first two cases Left moves back onto the 2 and the 3 overwrites it, giving 13; a sequence
// broken into keys would leave its letters in the entry. The silences mark the limits: after a
// bare Esc, 10 ms still joins the rest and 40 ms does not, while a sequence already begun survives
// 400 ms and is given up within 600 ms. The cut character is an e with an acute accent, returned
// as its code page 437 byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSequence,
    ::testing::Values(
        SplitCase{"Left cut after ESC [", {{0ms, "12\x1b["}, {60ms, "D"}, {0ms, "3\r"}}, "13"},
        SplitCase{"Left cut after ESC O", {{0ms, "12\x1bO"}, {400ms, "D3\r"}}, "13"},
        SplitCase{"F10 cut in its parameter", {{0ms, "1\x1b[2"}, {200ms, "1~2\r"}}, "12"},
        SplitCase{"a cursor report in three parts",
                  {{0ms, "1\x1b"}, {10ms, "[12;"}, {300ms, "40R2\r"}},
                  "12"},
        SplitCase{"a title reply cut in its string", {{0ms, "\x1b]l"}, {300ms, "x\x1b\\1\r"}}, "1"},
        SplitCase{
            "a character cut after its lead byte", {{0ms, "\xc3"}, {300ms, "\xa9\r"}}, "\x82"},
        // A lone Esc acts after the short silence (it clears the entry), and the next byte is
        // a key of its own.
        SplitCase{"Esc alone", {{0ms, "12\x1b"}, {40ms, "[D3\r"}}, "[D3"},
        // A sequence whose rest never comes is dropped; what comes later is typed.
        SplitCase{"a sequence cut for good", {{0ms, "12\x1b["}, {600ms, "3\r"}}, "123"}));

TEST(ConsoleHotKey, F10DuringAnEntryFiresAfterEnterWithoutTouchingTheScreen) {
  ScriptedRun run;
  // F10 comes between the two digits. The entry goes on to its Enter and row 1 shows both digits
  // with no trace of the key; then the exception comes in place of the value.
  run.terminal.type("1").type(kF10).type("2\r");
  bool fired = false;
  runTest(run, [&](Console& console) {
    console.setHotKey();
    try {
      (void)console.readInteger();
    } catch (const HotKeyPressed&) {
      fired = true;
    }
    console.endProgram();
  });
  EXPECT_TRUE(fired);
  EXPECT_EQ(rowUtf8(run.lastScreen, 1), "? 12");
}

TEST(ConsoleHotKey, FiresAtTheNextPollDuringWork) {
  ScriptedRun run;
  run.terminal.pressDuringWork(kF10);
  int polls = 0;
  runTest(run, [&](Console& console) {
    console.setHotKey();
    try {
      // Only the exception leaves this loop, and the counter holds the polls that returned, so 0
      // means that the very first one fired.
      for (;; ++polls) {
        console.pollHotKey();
      }
    } catch (const HotKeyPressed&) {
    }
    console.endProgram();
  });
  EXPECT_EQ(polls, 0);
}

TEST(ConsoleHotKey, APressWhileHeldIsRememberedUntilArmedAgain) {
  ScriptedRun run;
  run.terminal.pressDuringWork(kF10).pressDuringWork(kF10);
  int fired = 0;
  bool firedWhileHeld = false;
  runTest(run, [&](Console& console) {
    // Firing uses up the arming: after the first press the hot key is held until setHotKey is
    // called again, hence the second call further down.
    console.setHotKey();
    try {
      console.pollHotKey();  // the first press fires
    } catch (const HotKeyPressed&) {
      ++fired;
    }
    try {
      console.pollHotKey();  // the second is taken while held: remembered only
      // Printing reads waiting keys too, so it must not throw for the remembered press either.
      console.printText("held", PrintEnd::NewLine);
    } catch (const HotKeyPressed&) {
      firedWhileHeld = true;
    }
    console.setHotKey();
    try {
      // No key is scripted for after the second arming, so this throw comes from the press
      // remembered while held.
      console.pollHotKey();
    } catch (const HotKeyPressed&) {
      ++fired;
    }
    console.endProgram();
  });
  EXPECT_FALSE(firedWhileHeld);
  EXPECT_EQ(fired, 2);
}

TEST(ConsoleHotKey, F10IsNeitherReadNorFlushedOnceArmed) {
  ScriptedRun run;
  run.terminal.pressDuringWork(kF10).type("k");
  int key = 0;
  bool fired = false;
  runTest(run, [&](Console& console) {
    console.setHotKey();
    {
      // The deferral lasts as long as this object, so the braces end it before the poll below.
      // Meanwhile the flush and readKey pass over F10, which stays remembered, and readKey returns
      // the k.
      const auto deferred = console.deferHotKey();
      console.flushTypeAhead();
      key = console.readKey();
    }
    try {
      console.pollHotKey();
    } catch (const HotKeyPressed&) {
      fired = true;
    }
    console.endProgram();
  });
  EXPECT_EQ(key, 'k');
  EXPECT_TRUE(fired);
}

TEST(ConsoleEnding, LocateOutOfRangeEndsWithIllegalFunctionCall) {
  ScriptedRun run;
  run.terminal.type("x");
  runTest(run, [](Console& console) {
    console.locate(3, 1);
    console.printText("before", PrintEnd::Stay);
    // The last row is 25, so this call does not return and the body needs no endProgram. The
    // message starts on row 4, below the text left on row 3.
    console.locate(26, 1);
  });
  EXPECT_EQ(run.status, kExitError);
  const std::string message = rowUtf8(run.lastScreen, 4);
  EXPECT_EQ(message.rfind("Illegal function call in module TEST at address ", 0), 0U) << message;
  // Nine characters with a colon fifth from the end make four, the colon and four more; their
  // values are left unchecked, as they depend on the place of the failure.
  EXPECT_EQ(message.size(),
            std::string("Illegal function call in module TEST at address ").size() + 9);
  EXPECT_EQ(message[message.size() - 5], ':');
  EXPECT_EQ(rowUtf8(run.lastScreen, 5), "");
  EXPECT_EQ(rowUtf8(run.lastScreen, 6), "Hit any key to return to system");
  EXPECT_TRUE(run.terminal.scriptUsedUp());  // the key was awaited
  EXPECT_TRUE(run.terminal.finished());
}

TEST(ConsoleEnding, TheSamePlaceGivesTheSameAddress) {
  auto failAt = [](int line) {
    ScriptedRun run;
    // No key is scripted, so the input ends at the wait after the message; the last screen still
    // holds the message, on row 2.
    runTest(run, [line](Console& console) {
      console.fatalError(ErrorCode::Overflow,
                         FailPlace{"groupskip/GroupSkipProgram.cpp", static_cast<unsigned>(line)});
    });
    return rowUtf8(run.lastScreen, 2);
  };
  EXPECT_EQ(failAt(40), failAt(40));
  // One line further in the same file has to give another address, so that neighbouring failures
  // can be told apart.
  EXPECT_NE(failAt(40), failAt(41));
  EXPECT_EQ(failAt(40).rfind("Overflow in module TEST at address ", 0), 0U);
}

// Ctrl-C in an entry breaks, "*Break*" written after the text wherever the editing position is.
TEST(ConsoleEnding, CtrlCInAnEntryBreaks) {
  struct Case {
    std::string typed;
    bool number;  // readInteger, else readLine
    std::string row1;
  };
  // In the second case Home first moves the editing position to the start, yet the break text must
  // follow the 5 and not overwrite the 1.
  for (const Case& c :
       {Case{"12\x03", true, "? 12*Break*"}, Case{"12345\x1b[H\x03", false, "? 12345*Break*"}}) {
    SCOPED_TRACE(c.row1);
    ScriptedRun run;
    // The k answers the wait for a key that follows the break.
    run.terminal.type(c.typed).type("k");
    runTest(run, [&](Console& console) {
      if (c.number) {
        (void)console.readInteger();
      } else {
        (void)console.readLine();
      }
      // The break leaves the body from inside the entry, so this line is reached only when the
      // entry came back as if it had been finished.
      ADD_FAILURE() << "the entry returned";
    });
    EXPECT_EQ(run.status, kExitBreak);
    EXPECT_EQ(rowUtf8(run.lastScreen, 1), c.row1);
    EXPECT_EQ(rowUtf8(run.lastScreen, 2), "Hit any key to return to system");
  }
}

TEST(ConsoleEnding, EndProgramWritesNothingAndWaitsForNothing) {
  ScriptedRun run;
  // These keys are there to be left over, which scriptUsedUp checks at the end.
  run.terminal.type("unused");
  runTest(run, [](Console& console) {
    console.printText("done", PrintEnd::NewLine);
    console.endProgram();
  });
  EXPECT_EQ(run.status, kExitNormal);
  EXPECT_EQ(testing::screenUtf8(run.lastScreen), "done");
  EXPECT_FALSE(run.terminal.scriptUsedUp());
}

TEST(ConsoleEnding, InputEndingWhileAKeyIsAwaitedEndsTheProgram) {
  ScriptedRun run;
  // Nothing is typed, so the first read finds the input ended. That has an exit status of its own,
  // and the terminal must still be finished.
  runTest(run, [](Console& console) { (void)console.readKey(); });
  EXPECT_EQ(run.status, kExitInputEnded);
  EXPECT_TRUE(run.terminal.finished());
}

}  // namespace
}  // namespace console
