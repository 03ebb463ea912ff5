/*
 * Drives the one-line entry editor with keys and compares its text and position after them. The
 * fixture holds one editor: type() sends characters and insists that each is accepted, press()
 * sends a key code and hands back the outcome, and expectEntry() compares text and position
 * together. Steps within a test build on each other, since text, position and insert mode carry
 * over from key to key. Refused marks a key that would take the entry past 255 characters, Done
 * marks Enter, and Editing stands for the other keys, even those that change nothing.
 */
#include "console/input/LineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace console {
namespace {

using Outcome = LineEditor::Outcome;

Key k(KeyCode code) { return Key::of(code); }

// gtest builds a new fixture for each test, so an entry starts empty, at position 0 and in
// overwrite mode whatever ran before.
class LineEditorTest : public testing::Test {
 protected:
  // Typing stops at the first character not answered with Editing. ASSERT_EQ returns from this
  // helper only, so the calling test still goes on with what was typed so far.
  void type(std::string_view text) {
    for (char ch : text) {
      ASSERT_EQ(editor_.apply(Key::character(static_cast<std::uint8_t>(ch))), Outcome::Editing);
    }
  }
  Outcome press(KeyCode code) { return editor_.apply(k(code)); }
  // The position counts from 0 and may be one past the last character: 3 after typing "abc".
  void expectEntry(std::string_view text, std::size_t position) {
    EXPECT_EQ(editor_.text(), text);
    EXPECT_EQ(editor_.position(), position);
  }

  LineEditor editor_;
};

TEST_F(LineEditorTest, OverwritesByDefaultAndInsertToggles) {
  type("abc");
  expectEntry("abc", 3);
  press(KeyCode::Home);
  type("X");
  expectEntry("Xbc", 1);
  EXPECT_FALSE(editor_.insertMode());

  press(KeyCode::Insert);
  EXPECT_TRUE(editor_.insertMode());
  type("YZ");
  expectEntry("XYZbc", 3);

  press(KeyCode::Insert);
  type("1234");  // overwrites the rest, then appends
  expectEntry("XYZ1234", 7);
}

TEST_F(LineEditorTest, CodePageCharactersAboveAsciiAreTyped) {
  // Where char is signed these bytes are negative; the cast in type() turns them into the codes
  // 0x82, 0xcd and 0xff.
  type("\x82\xcd\xff");
  expectEntry("\x82\xcd\xff", 3);
}

TEST_F(LineEditorTest, BackspaceAndDelete) {
  type("abcd");
  press(KeyCode::Left);
  press(KeyCode::Backspace);  // removes c
  expectEntry("abd", 2);
  press(KeyCode::Delete);  // removes d
  expectEntry("ab", 2);
  press(KeyCode::Delete);  // nothing at the end
  expectEntry("ab", 2);
  press(KeyCode::Home);
  press(KeyCode::Backspace);  // nothing before the start
  expectEntry("ab", 0);
  press(KeyCode::Delete);
  expectEntry("b", 0);
}

TEST_F(LineEditorTest, MovesStayWithinTheEntry) {
  type("ab");
  press(KeyCode::Right);
  expectEntry("ab", 2);
  press(KeyCode::Left);
  press(KeyCode::Left);
  press(KeyCode::Left);
  expectEntry("ab", 0);
  press(KeyCode::Right);
  expectEntry("ab", 1);
  press(KeyCode::End);
  expectEntry("ab", 2);
  press(KeyCode::Home);
  expectEntry("ab", 0);
}

// Words are runs of non-blanks: Ctrl-Left goes to the start of the word before (or under)
// the position, Ctrl-Right to the start of the next word or to the end.
TEST_F(LineEditorTest, WordMoves) {
  type("ab  cd ef  ");  // words start at 0, 4, 7; length 11
  struct Step {
    KeyCode key;
    std::size_t position;
  };
  const Step steps[] = {
      {KeyCode::CtrlLeft, 7},   {KeyCode::CtrlLeft, 4},   {KeyCode::CtrlLeft, 0},
      {KeyCode::CtrlLeft, 0},   {KeyCode::CtrlRight, 4},  {KeyCode::CtrlRight, 7},
      {KeyCode::CtrlRight, 11}, {KeyCode::CtrlRight, 11},
  };
  for (const auto& [key, position] : steps) {
    press(key);
    EXPECT_EQ(editor_.position(), position);
  }
  press(KeyCode::Home);
  press(KeyCode::Right);  // inside the first word
  press(KeyCode::CtrlLeft);
  EXPECT_EQ(editor_.position(), 0u);
  press(KeyCode::Right);
  press(KeyCode::CtrlRight);
  EXPECT_EQ(editor_.position(), 4u);
  press(KeyCode::Right);  // inside the second word
  press(KeyCode::CtrlLeft);
  EXPECT_EQ(editor_.position(), 4u);
  EXPECT_EQ(editor_.text(), "ab  cd ef  ");
}

TEST_F(LineEditorTest, CtrlEndErasesToTheEndAndEscapeErasesAll) {
  type("abcdef");
  press(KeyCode::Home);
  press(KeyCode::Right);
  press(KeyCode::Right);
  // Erases c to f, from the position onwards; the position itself stays at 2.
  press(KeyCode::CtrlEnd);
  expectEntry("ab", 2);
  press(KeyCode::Escape);
  expectEntry("", 0);
  type("x");
  expectEntry("x", 1);
}

TEST_F(LineEditorTest, TabInsertsBlanksToTheNextMultipleOfEight) {
  press(KeyCode::Tab);
  expectEntry("        ", 8);
  press(KeyCode::Tab);
  expectEntry(std::string(16, ' '), 16);

  press(KeyCode::Escape);
  type("abcdef");
  press(KeyCode::Home);
  press(KeyCode::Right);
  press(KeyCode::Right);
  press(KeyCode::Tab);  // inserts even in overwrite mode
  expectEntry("ab      cdef", 8);

  // From 12 the next multiple of eight is 16, so four blanks are appended.
  press(KeyCode::End);  // at 12
  press(KeyCode::Tab);
  expectEntry("ab      cdef    ", 16);
}

TEST_F(LineEditorTest, EntryHoldsAtMost255Characters) {
  const std::string full(255, 'a');
  type(full);
  EXPECT_EQ(editor_.apply(Key::character('b')), Outcome::Refused);
  expectEntry(full, 255);
  // At position 255 a single blank would reach 256, one more than the entry holds.
  EXPECT_EQ(press(KeyCode::Tab), Outcome::Refused);

  press(KeyCode::Home);
  EXPECT_EQ(editor_.apply(Key::character('b')), Outcome::Editing);  // overwriting fits
  expectEntry("b" + full.substr(1), 1);

  // With 255 characters present, insert mode has no room even at position 1, whereas overwriting
  // there kept the length. Deleting one character leaves 254, so the next insertion fits.
  press(KeyCode::Insert);
  EXPECT_EQ(editor_.apply(Key::character('c')), Outcome::Refused);
  expectEntry("b" + full.substr(1), 1);
  press(KeyCode::Delete);
  EXPECT_EQ(editor_.apply(Key::character('c')), Outcome::Editing);
  expectEntry("bc" + full.substr(2), 2);
}

TEST_F(LineEditorTest, TabThatWouldPassTheLimitIsRefusedWhole) {
  type(std::string(250, 'a'));  // needs 6 blanks: 256
  EXPECT_EQ(press(KeyCode::Tab), Outcome::Refused);
  EXPECT_EQ(editor_.text().size(), 250u);
  press(KeyCode::Backspace);
  press(KeyCode::Backspace);
  press(KeyCode::Backspace);  // 247: one blank makes 248
  EXPECT_EQ(press(KeyCode::Tab), Outcome::Editing);
  expectEntry(std::string(247, 'a') + " ", 248);
}

TEST_F(LineEditorTest, EnterEndsTheEntryWhereverThePositionIs) {
  type("12");
  press(KeyCode::Home);
  EXPECT_EQ(press(KeyCode::Enter), Outcome::Done);
  expectEntry("12", 0);
}

TEST_F(LineEditorTest, KeysWithoutMeaningChangeNothing) {
  type("ab");
  press(KeyCode::Left);
  for (KeyCode code :
       {KeyCode::Up, KeyCode::Down, KeyCode::PageUp, KeyCode::PageDown, KeyCode::CtrlHome,
        KeyCode::F1, KeyCode::F10, KeyCode::F12, KeyCode::Unknown}) {
    EXPECT_EQ(press(code), Outcome::Editing);
  }
  // As characters, 13 and 27 do not act like the Enter and Escape key codes: the entry neither
  // ends nor is erased.
  for (int control : {0, 1, 3, 13, 27, 31}) {
    EXPECT_EQ(editor_.apply(Key::character(static_cast<std::uint8_t>(control))), Outcome::Editing);
  }
  expectEntry("ab", 1);
  EXPECT_FALSE(editor_.insertMode());
}

}  // namespace
}  // namespace console
