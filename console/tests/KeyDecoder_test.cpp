#include "console/input/KeyDecoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/input/Key.h"

namespace console {

std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << "{code " << static_cast<int>(key.code) << ", ch " << static_cast<int>(key.ch)
             << "}";
}

namespace {

Key k(KeyCode code) { return Key::of(code); }
Key c(char ch) { return Key::character(static_cast<std::uint8_t>(ch)); }

std::vector<Key> decode(KeyDecoder& decoder, const std::string& bytes) {
  std::vector<Key> keys;
  for (char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), keys);
  }
  return keys;
}

std::vector<Key> decode(const std::string& bytes) {
  KeyDecoder decoder;
  auto keys = decode(decoder, bytes);
  EXPECT_FALSE(decoder.pending()) << "left pending";
  return keys;
}

struct Case {
  std::string bytes;
  std::vector<Key> keys;
};

void expectCases(const std::vector<Case>& cases) {
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(decode(bytes), keys);
  }
}

TEST(KeyDecoder, PlainBytesAndControlKeys) {
  expectCases({
      {"aZ~ ", {c('a'), c('Z'), c('~'), c(' ')}},
      {"\r", {k(KeyCode::Enter)}},
      {"\n", {k(KeyCode::Enter)}},
      {"\r\n", {k(KeyCode::Enter)}},
      {"1\r\n2\r\n", {c('1'), k(KeyCode::Enter), c('2'), k(KeyCode::Enter)}},
      {"\r\r", {k(KeyCode::Enter), k(KeyCode::Enter)}},
      {"\n\n", {k(KeyCode::Enter), k(KeyCode::Enter)}},
      {"\n\r", {k(KeyCode::Enter), k(KeyCode::Enter)}},
      {"\r\n\n", {k(KeyCode::Enter), k(KeyCode::Enter)}},
      {"\rx\n", {k(KeyCode::Enter), c('x'), k(KeyCode::Enter)}},
      {"\x7f\x08", {k(KeyCode::Backspace), k(KeyCode::Backspace)}},
      {"\t", {k(KeyCode::Tab)}},
      {"\x03\x01\x1f", {c('\x03'), c('\x01'), c('\x1f')}},
      {std::string(1, '\0'), {k(KeyCode::Unknown)}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeysOfEveryFamily) {
  expectCases({
      {"\x1b[A\x1b[B\x1b[C\x1b[D",
       {k(KeyCode::Up), k(KeyCode::Down), k(KeyCode::Right), k(KeyCode::Left)}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD",
       {k(KeyCode::Up), k(KeyCode::Down), k(KeyCode::Right), k(KeyCode::Left)}},
      {"\x1b[H\x1bOH\x1b[1~\x1b[7~",
       {k(KeyCode::Home), k(KeyCode::Home), k(KeyCode::Home), k(KeyCode::Home)}},
      {"\x1b[F\x1bOF\x1b[4~\x1b[8~",
       {k(KeyCode::End), k(KeyCode::End), k(KeyCode::End), k(KeyCode::End)}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {k(KeyCode::Insert), k(KeyCode::Delete), k(KeyCode::PageUp), k(KeyCode::PageDown)}},
  });
}

TEST(KeyDecoder, FunctionKeys) {
  expectCases({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS",
       {k(KeyCode::F1), k(KeyCode::F2), k(KeyCode::F3), k(KeyCode::F4)}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {k(KeyCode::F1), k(KeyCode::F2), k(KeyCode::F3), k(KeyCode::F4), k(KeyCode::F5)}},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {k(KeyCode::F1), k(KeyCode::F2), k(KeyCode::F3), k(KeyCode::F4), k(KeyCode::F5)}},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {k(KeyCode::F6), k(KeyCode::F7), k(KeyCode::F8), k(KeyCode::F9), k(KeyCode::F10)}},
      {"\x1b[23~\x1b[24~", {k(KeyCode::F11), k(KeyCode::F12)}},
  });
}

// Ctrl gives the Ctrl keys of the line editor; every other modifier is ignored.
TEST(KeyDecoder, Modifiers) {
  expectCases({
      {"\x1b[1;5D\x1b[1;5C", {k(KeyCode::CtrlLeft), k(KeyCode::CtrlRight)}},
      {"\x1b[1;5H\x1b[1;5~\x1b[7^",
       {k(KeyCode::CtrlHome), k(KeyCode::CtrlHome), k(KeyCode::CtrlHome)}},
      {"\x1b[1;5F\x1b[4;5~\x1b[8^",
       {k(KeyCode::CtrlEnd), k(KeyCode::CtrlEnd), k(KeyCode::CtrlEnd)}},
      {"\x1b[5D\x1bO5C\x1bOd\x1bOc",
       {k(KeyCode::CtrlLeft), k(KeyCode::CtrlRight), k(KeyCode::CtrlLeft), k(KeyCode::CtrlRight)}},
      {"\x1b[1;6D\x1b[1;7C", {k(KeyCode::CtrlLeft), k(KeyCode::CtrlRight)}},
      {"\x1b[1;2D\x1b[1;3C\x1b[1;2H\x1b[4;2~",
       {k(KeyCode::Left), k(KeyCode::Right), k(KeyCode::Home), k(KeyCode::End)}},
      {"\x1b[1;5A\x1b[3;5~\x1b[21;5~\x1b[21;2~\x1b[1;2P\x1bO2Q",
       {k(KeyCode::Up), k(KeyCode::Delete), k(KeyCode::F10), k(KeyCode::F10), k(KeyCode::F1),
        k(KeyCode::F2)}},
      {"\x1b[a\x1b[d", {k(KeyCode::Up), k(KeyCode::Left)}},
  });
}

TEST(KeyDecoder, KeypadInApplicationModeGivesItsKeys) {
  expectCases({{"\x1bOp\x1bOy\x1bOk\x1bOm\x1bOn\x1bOM",
                {c('0'), c('9'), c('+'), c('-'), c('.'), k(KeyCode::Enter)}}});
}

TEST(KeyDecoder, OtherCompleteSequencesAreOneUnknownKey) {
  const std::string longSequence = "\x1b[" + std::string(100, '1') + "~";
  expectCases({
      {"\x1b[Zx", {k(KeyCode::Unknown), c('x')}},
      {"\x1b[200~", {k(KeyCode::Unknown)}},
      {"\x1b[1;2;3D", {k(KeyCode::Unknown)}},
      {"\x1b[1 q", {k(KeyCode::Unknown)}},
      {"\x1b[~\x1b[E\x1b[[F", {k(KeyCode::Unknown), k(KeyCode::Unknown), k(KeyCode::Unknown)}},
      {"\x1bOX\x1bO1;5X", {k(KeyCode::Unknown), k(KeyCode::Unknown)}},
      {longSequence + "a", {k(KeyCode::Unknown), c('a')}},
  });
}

// What a terminal sends of its own accord or in reply to a query is no key: each case is
// typed between two keys, which must come through as they are.
TEST(KeyDecoder, RepliesAndReportsGiveNoKey) {
  const std::vector<std::string> replies = {
      "\x1b[M !!",           // old mouse report
      "\x1b[M\xff\xfe\x80",  // its bytes beyond 127
      "\x1b[<0;12;5M",
      "\x1b[<0;12;5m",  // SGR mouse press and release
      "\x1b[32;12;5M",  // urxvt mouse report
      "\x1b]0;title\a",
      "\x1b]2;a title\x1b\\",              // OSC up to BEL or ST
      "\x1b]11;rgb:0000/0000/0000\x1b\\",  // a colour reply
      "\x1bP1$r0m\x1b\\",
      "\x1bP>|xterm(390)\x1b\\",  // DCS replies
      "\x1b_Gi=1;OK\x1b\\",
      "\x1b^privacy\x1b\\",                       // APC and PM
      "\x1b]0;" + std::string(5000, 'x') + "\a",  // however long
      "\x1b[0n",
      "\x1b[?10n",  // device status
      "\x1b[12;40R",
      "\x1b[1;1R",
      "\x1b[1;40R",    // cursor position
      "\x1b[-4;1R",    // an emulator's cursor pushed above the screen
      "\x1b[?12;40R",  // the DEC form
      "\x1b[?1;2c",
      "\x1b[>41;390;0c",
      "\x1b[?62;1;2;6;7;8;9;15;18;21;22;28;29c",
      "\x1b[?1;2$y",    // a mode reply
      "\x1b[8;25;80t",  // window size
      "\x1b[I\x1b[O",   // focus in and out
  };
  for (const std::string& reply : replies) {
    SCOPED_TRACE(testing::PrintToString(reply));
    EXPECT_EQ(decode("a" + reply + "b"), (std::vector<Key>{c('a'), c('b')}));
    KeyDecoder decoder;  // a key right after a reply is its own key, even Escape's byte
    EXPECT_EQ(decode(decoder, reply + "\x1b[A"), std::vector<Key>{k(KeyCode::Up)});
  }
}

TEST(KeyDecoder, KeysOfTheFormOfAReplyStayKeys) {
  expectCases({
      {"\x1b[1;5R\x1b[1;2R\x1bOR", {k(KeyCode::F3), k(KeyCode::F3), k(KeyCode::F3)}},
      {"\x1bOM", {k(KeyCode::Enter)}},
  });
}

// A string is cut short by CAN or SUB, by an ESC that starts anything but its terminator, and
// by any other control byte, which is a key; an old mouse report by a control byte. What
// follows is taken as keys.
TEST(KeyDecoder, InterruptedRepliesEndAndTheRestIsKept) {
  expectCases({
      {"\x1b]0;ti\x18x", {c('x')}},
      {"\x1b]0;ti\x1ax", {c('x')}},
      {"\x1b]0;ti\x1b[Ax", {k(KeyCode::Up), c('x')}},
      {"\x1bPETER\rx", {k(KeyCode::Enter), c('x')}},
      {"\x1b_ab\x03", {c('\x03')}},
      {"\x1b[M \r", {k(KeyCode::Enter)}},
  });
}

TEST(KeyDecoder, EscapeFollowedByAByteThatStartsNoSequence) {
  expectCases({
      {"\x1bx", {k(KeyCode::Escape), c('x')}},
      {"\x1b\r", {k(KeyCode::Escape), k(KeyCode::Enter)}},
      {"\x1b\x1b[A", {k(KeyCode::Escape), k(KeyCode::Up)}},
      {"\x1b\xc3\xa9", {k(KeyCode::Escape), c('\x82')}},
  });
}

// A control byte or ESC inside a sequence ends it: the byte is taken as its own key.
TEST(KeyDecoder, InterruptedSequenceIsDroppedAndTheByteKept) {
  expectCases({
      {"\x1b[1\r", {k(KeyCode::Enter)}},
      {"\x1b[\x1b[A", {k(KeyCode::Up)}},
      {"\x1bO\x03", {c('\x03')}},
      {"\x1b[[\x7f", {k(KeyCode::Backspace)}},
  });
}

TEST(KeyDecoder, SequenceFedByteByByteGivesNoKeyUntilItsLastByte) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  const std::string f10 = "\x1b[21~";
  for (std::size_t i = 0; i + 1 < f10.size(); ++i) {
    decoder.feed(static_cast<std::uint8_t>(f10[i]), keys);
    EXPECT_TRUE(decoder.pending());
  }
  EXPECT_TRUE(keys.empty());
  decoder.feed('~', keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(keys, std::vector<Key>{k(KeyCode::F10)});
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  EXPECT_TRUE(decode(decoder, "\x1b").empty());
  EXPECT_TRUE(decoder.pending());
  std::vector<Key> keys;
  decoder.timeout(keys);
  EXPECT_EQ(keys, std::vector<Key>{k(KeyCode::Escape)});
  EXPECT_FALSE(decoder.pending());

  keys.clear();
  decoder.timeout(keys);  // nothing pending: nothing happens
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decode(decoder, "\x1b\x1b"), std::vector<Key>{k(KeyCode::Escape)});
  decoder.timeout(keys);
  EXPECT_EQ(keys, std::vector<Key>{k(KeyCode::Escape)});
}

// Key sequences and terminal replies alike.
TEST(KeyDecoder, TimeoutDropsACutOffSequence) {
  for (const std::string cut : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x95", "\x1b]0;tit",
                                "\x1bPx", "\x1b]0;t\x1b", "\x1b[M!", "\x1b[<0;1"}) {
    SCOPED_TRACE(testing::PrintToString(cut));
    KeyDecoder decoder;
    EXPECT_TRUE(decode(decoder, cut).empty());
    EXPECT_TRUE(decoder.pending());
    std::vector<Key> keys;
    decoder.timeout(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decode(decoder, "A"), std::vector<Key>{c('A')});
  }
}

TEST(KeyDecoder, Utf8IsMappedToCodePage437) {
  expectCases({
      {"\xc3\xa9\xc3\xbc", {c('\x82'), c('\x81')}},          // e acute, u diaeresis
      {"\xe2\x95\x90\xe2\x96\x91", {c('\xcd'), c('\xb0')}},  // double line, light shade
      {"a\xe2\x82\xac"
       "b",
       {c('a'), c('b')}},  // euro sign: not in the code page
      {"\xf0\x9f\x98\x80", {}},
      {"\xe2\x98\xba", {}},  // smiley: its code page byte is a control code
  });
}

TEST(KeyDecoder, MalformedUtf8IsDropped) {
  expectCases({
      {"\x80\xbf\xff\xfe", {}},
      {"\xc3"
       "a",
       {c('a')}},
      {"\xc0\xaf\xc1\xbf", {}},  // overlong two-byte forms
      {"\xe0\x80\xaf", {}},      // overlong three-byte form
      {"\xed\xa0\x80", {}},      // surrogate
      {"\xf4\x90\x80\x80", {}},  // above U+10FFFF
      {"\xe2\x95\r", {k(KeyCode::Enter)}},
      {"\xc3\x1b[A", {k(KeyCode::Up)}},
  });
}

TEST(Key, ReadKeyCharacter) {
  const std::vector<std::pair<Key, int>> cases = {
      {c('y'), 'y'},
      {c('\x82'), 0x82},
      {c('\x03'), 3},
      {k(KeyCode::Enter), 13},
      {k(KeyCode::Tab), 9},
      {k(KeyCode::Backspace), 8},
      {k(KeyCode::Escape), 27},
      {k(KeyCode::Up), 0},
      {k(KeyCode::F1), 0},
      {k(KeyCode::F10), 0},
      {k(KeyCode::Unknown), 0},
      {k(KeyCode::CtrlEnd), 0},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(key.characterCode(), expected) << testing::PrintToString(key);
  }
}

}  // namespace
}  // namespace console
