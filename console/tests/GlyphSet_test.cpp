// The screen's bytes for a terminal in a character set other than UTF-8, alone and in frames.

#include "console/screen/GlyphSet.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen/TerminalRenderer.h"

namespace console {
namespace {

// Latin-1: the code points below 256, one byte each.
std::string latin1(char32_t codePoint) {
  return codePoint < 256 ? std::string(1, static_cast<char>(codePoint)) : std::string();
}

// xterm's line-drawing letters, and a terminal whose line-drawing set puts them elsewhere.
constexpr std::string_view kVt100 = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr std::string_view kShifted = "lLqQkK";

TEST(GlyphSet, EachByteInTheCharsetElseInTheLineDrawingSetElseAQuestionMark) {
  struct Case {
    std::uint8_t byte;
    std::string_view acsc;
    std::string bytes;
    bool lineDrawing;
  };
  const Case cases[] = {
      {'A', kVt100, "A", false},     {0x82, kVt100, "\xE9", false},  // é is Latin-1's
      {0xF8, kVt100, "\xB0", false},  // so is the degree sign, though line drawing has one too
      {0xFF, kVt100, " ", false},     // the no-break space
      {0xC9, kVt100, "l", true},      // ╔ as the single corner
      {0xCD, kVt100, "q", true},      // ═
      {0xBA, kVt100, "x", true},      // ║
      {0xB3, kVt100, "x", true},      // │
      {0xF9, kVt100, "~", true},      // ∙ as the line-drawing bullet
      {0xDB, kVt100, "?", false},     // █: xterm draws no block
      {0xC9, kShifted, "L", true},    // the terminal's own byte for the corner
      {0xBA, kShifted, "?", false},   // a line it does not draw
      {0xC9, "", "?", false},         // no line-drawing set at all
      {0x01, kVt100, "?", false},     // ☺: in neither
      {0xE0, kVt100, "?", false},     // α
      {0x9B, kVt100, "\xA2", false},  // ¢
  };
  const GlyphSet vt100 = makeGlyphSet(latin1, kVt100, "", "\x1b(0", "\x1b(B");
  const GlyphSet shifted = makeGlyphSet(latin1, kShifted, "", "\x0e", "\x0f");
  const GlyphSet none = makeGlyphSet(latin1, "", "", "", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "byte " << int{c.byte} << " acsc " << c.acsc);
    const GlyphSet& set = c.acsc == kVt100 ? vt100 : c.acsc == kShifted ? shifted : none;
    EXPECT_EQ(set.glyphs[c.byte].bytes, c.bytes);
    EXPECT_EQ(set.glyphs[c.byte].lineDrawing, c.lineDrawing);
  }
}

// A character set that has a control code where code page 437 has a picture never gets it.
TEST(GlyphSet, NoByteBecomesAControlCode) {
  const GlyphSet set = makeGlyphSet([](char32_t) { return std::string("\x1b"); }, "", "", "", "");
  for (const Glyph& glyph : set.glyphs) EXPECT_EQ(glyph.bytes, "?");
}

TEST(GlyphSet, AFrameEntersTheLineDrawingSetForItsRunsAndLeavesItAtTheEnd) {
  Screen screen;
  ASSERT_TRUE(screen.locate(1, 1));
  screen.printText("\xC9\xCD\xBB\xE9\xC8", PrintEnd::Stay);  // ╔═╗ Θ ╚
  TerminalRenderer renderer;
  renderer.useGlyphs(makeGlyphSet(latin1, kVt100, "\x1b)0", "\x1b(0", "\x1b(B"));
  const std::string first = renderer.frame(screen);
  EXPECT_NE(first.find("\x1b)0\x1b(0lqk\x1b(B?\x1b(0m"), std::string::npos) << first;
  EXPECT_EQ(first.find_first_of("\x80\xFF"), std::string::npos);  // nothing of UTF-8
  // The last glyph drawn left the set again, before the cursor is placed.
  EXPECT_LT(first.rfind("\x1b(B"), first.rfind('H'));

  ASSERT_TRUE(screen.locate(2, 1));
  screen.printText("\xCD", PrintEnd::Stay);
  const std::string next = renderer.frame(screen);
  EXPECT_EQ(next.find("\x1b)0"), std::string::npos);  // enabled once
  EXPECT_NE(next.find("\x1b(0q\x1b(B"), std::string::npos) << next;
}

}  // namespace
}  // namespace console
