/*
 * Builds key records by hand, turns them into terminal bytes with KeyEvents and compares the
 * result. A second test passes such bytes on to KeyDecoder, to show that both sides agree on the
 * keys. A sequence goes through a single translator, so what one event leaves behind can affect
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/input/Key.h"
#include "console/input/KeyDecoder.h"
#include "console/windows/KeyEvents.h"

namespace console::windows {
namespace {

// A unit of 0 means a key without a character, such as an arrow; a virtual key of 0 gives a
// character without a key of its own.
KEY_EVENT_RECORD press(WORD virtualKey, wchar_t unit = 0, DWORD controls = 0, WORD repeat = 1) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = TRUE;
  event.wRepeatCount = repeat;
  event.wVirtualKeyCode = virtualKey;
  event.uChar.UnicodeChar = unit;
  event.dwControlKeyState = controls;
  return event;
}

// Takes a copy and changes only the direction, so the character stays in the record; the Alt case
// depends on that.
KEY_EVENT_RECORD release(KEY_EVENT_RECORD event) {
  event.bKeyDown = FALSE;
  return event;
}

std::string bytesOf(const std::vector<KEY_EVENT_RECORD>& events) {
  // One translator for the whole list: the halves of a surrogate pair come in separate events and
  // must be joined across calls.
  KeyEvents translator;
  std::string bytes;
  for (const auto& event : events) translator.translate(event, bytes);
  return bytes;
}

TEST(WindowsKeyEvents, KeysBecomeTheBytesATerminalSends) {
  struct Case {
    const char* name;
    std::vector<KEY_EVENT_RECORD> events;
    std::string bytes;
  };
  // Ctrl-Left carries the modifier 5, which is 1 plus 4 for Ctrl. The pair D83D, DE00 gives
  // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8; sent half by half it would not
  // be valid UTF-8.
  const std::vector<Case> cases{
      {"F10", {press(VK_F10)}, "\x1b[21~"},
      {"F1 and F5", {press(VK_F1), press(VK_F5)}, "\x1bOP\x1b[15~"},
      {"arrows",
       {press(VK_UP), press(VK_DOWN), press(VK_RIGHT), press(VK_LEFT)},
       "\x1b[A\x1b[B\x1b[C\x1b[D"},
      {"Ctrl-Left", {press(VK_LEFT, 0, LEFT_CTRL_PRESSED)}, "\x1b[1;5D"},
      {"Home, End, Insert, Delete",
       {press(VK_HOME), press(VK_END), press(VK_INSERT), press(VK_DELETE)},
       "\x1b[H\x1b[F\x1b[2~\x1b[3~"},
      {"Enter, Backspace, Tab, Esc",
       {press(VK_RETURN, L'\r'), press(VK_BACK, 8), press(VK_TAB, L'\t'), press(VK_ESCAPE, 27)},
       "\r\b\t\x1b"},
      {"Ctrl-C and Ctrl-Z are bytes",
       {press('C', 3, LEFT_CTRL_PRESSED), press('Z', 26, RIGHT_CTRL_PRESSED)},
       "\x03\x1a"},
      {"characters in UTF-8",
       {press('A', L'a'), press(0, L'\u00e9'), press(0, L'\u2591')},
       "a\xc3\xa9\xe2\x96\x91"},
      {"a surrogate pair", {press(0, 0xD83D), press(0, 0xDE00)}, "\xf0\x9f\x98\x80"},
      {"a held key repeats", {press('7', L'7', 0, 3)}, "777"},
      {"releases and lone modifiers say nothing",
       {release(press('A', L'a')), press(VK_SHIFT), press(VK_CONTROL, 0, LEFT_CTRL_PRESSED)},
       ""},
      {"Alt and keypad digits: the character comes with Alt's release",
       {press(VK_MENU, 0, LEFT_ALT_PRESSED), release(press(VK_MENU, L'\u00fc'))},
       "\xc3\xbc"},
  };
  for (const auto& [name, events, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(bytesOf(events), bytes);
  }
}

// The bytes are read by the one decoder of the suite: no key rule is written twice.
TEST(WindowsKeyEvents, TheDecoderReadsThemAsTheKeys) {
  const std::string bytes =
      bytesOf({press(VK_F10), press(VK_UP), press(VK_RETURN, L'\r'), press(VK_BACK, 8),
               press('C', 3, LEFT_CTRL_PRESSED), press(VK_NEXT), press(0, L'\u00e9')});
  KeyDecoder decoder;
  std::vector<Key> keys;
  // Bytes above 127 are negative where char is signed, so they are made unsigned first. é takes
  // two of them, C3 A9, and must still come out as one key.
  for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
  // Stops the test on a wrong count, since the lines below index the keys.
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[0].code, KeyCode::F10);
  EXPECT_EQ(keys[1].code, KeyCode::Up);
  EXPECT_EQ(keys[2].code, KeyCode::Enter);
  EXPECT_EQ(keys[3].code, KeyCode::Backspace);
  EXPECT_EQ(keys[4].code, KeyCode::Character);
  // Ctrl-C has no key code of its own: it is the character 3 under KeyCode::Character.
  EXPECT_EQ(keys[4].ch, kCtrlC);
  EXPECT_EQ(keys[5].code, KeyCode::PageDown);
  EXPECT_EQ(keys[6].ch, 0x82);  // é in code page 437
}

}  // namespace
}  // namespace console::windows
