#include "console/screen/TerminalRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

constexpr std::string_view kHide = "\x1b[?25l";
constexpr std::string_view kShow = "\x1b[?25h";

// A renderer that has already drawn `screen` once.
TerminalRenderer drawnOnce(const Screen& screen) {
  TerminalRenderer renderer;
  (void)renderer.frame(screen);
  return renderer;
}

// A renderer told of the rows that leave its screen.
struct Watched {
  Watched() { screen.addObserver(renderer); }
  Screen screen;
  TerminalRenderer renderer;
};

void print(Screen& screen, int row, int column, std::string_view text) {
  ASSERT_TRUE(screen.locate(row, column));
  screen.printText(text, PrintEnd::Stay);
}

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(TerminalRenderer, FirstFrameDrawsInPlaceAndErasesEveryRowInBlackUpToColumn80) {
  Screen screen;
  TerminalRenderer renderer;
  const std::string out = renderer.frame(screen);
  // Erasing the whole display would lose what the shell showed in most terminals.
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  // The terminal's own blank may not be black: every row is erased with the black pen, by a
  // count of characters, so that a wider terminal keeps its own colours right of column 80.
  EXPECT_EQ(count(out, "\x1b[80X"), static_cast<std::size_t>(kRows));
  EXPECT_EQ(count(out, "\x1b[K"), 0U);
  EXPECT_EQ(count(out, "\x1b[0;37;40m"), 1u);
  EXPECT_NE(out.find("\x1b[1;1H"), std::string::npos);
}

TEST(TerminalRenderer, TakesTheTerminalByPushingTheShellsRowsWithLineFeeds) {
  EXPECT_EQ(TerminalRenderer::takeOver(3, 25), "\x1b[0m\x1b[25;1H\n\n\n");
  EXPECT_EQ(TerminalRenderer::takeOver(40, 40), "\x1b[0m\x1b[40;1H" + std::string(40, '\n'));
  EXPECT_EQ(TerminalRenderer::takeOver(0, 30), "\x1b[0m");
}

TEST(TerminalRenderer, AWiderTallerTerminalHasItsMarginsErasedInItsOwnColours) {
  Watched watched;
  watched.renderer.setTerminalSize(40, 100);
  const std::string first = watched.renderer.frame(watched.screen);
  // Right of column 80 on rows 1-25, and everything below row 25, in the pen SGR 0 gives.
  EXPECT_EQ(count(first, "\x1b[K"), static_cast<std::size_t>(kRows));
  EXPECT_NE(first.find("\x1b[0m\x1b[1;81H\x1b[K"), std::string::npos) << first;
  EXPECT_NE(first.find("\x1b[26;1H\x1b[J"), std::string::npos) << first;
  // A scroll feeds its row in at row 40 with that pen too, not in black.
  print(watched.screen, 24, 1, "bottom");
  watched.screen.newLine();
  const std::string scrolled = watched.renderer.frame(watched.screen);
  EXPECT_EQ(scrolled.rfind("\x1b[0m\x1b[40;1H\n", 0), 0U) << scrolled;
}

TEST(TerminalRenderer, MonochromeDrawsMarkedCellsInReverseVideoAndTheRestInDefaults) {
  Screen screen;
  TerminalRenderer renderer;
  renderer.setMonochrome(true);
  (void)renderer.frame(screen);
  ASSERT_TRUE(screen.locate(4, 1));
  screen.setColors(kMarked);
  screen.printText("Q?", PrintEnd::Stay);
  screen.setColors(Colors{15, 0});
  screen.printText("A", PrintEnd::Stay);
  screen.setColors(Colors{1, 3});
  screen.printText("B", PrintEnd::Stay);
  EXPECT_EQ(renderer.frame(screen), "\x1b[4;1H\x1b[0;7mQ?\x1b[0mA\x1b[0;7mB");
  // A clear in the normal colours is the terminal's own blank: nothing more to draw.
  Screen blank;
  const std::string out = renderer.frame(blank);
  EXPECT_EQ(out.find("\x1b[0;3"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[0;9"), std::string::npos) << out;
}

TEST(TerminalRenderer, UnchangedScreenSendsNothing) {
  Screen screen;
  TerminalRenderer renderer = drawnOnce(screen);
  EXPECT_EQ(renderer.frame(screen), "");
}

TEST(TerminalRenderer, SendsOnlyTheChangedCells) {
  Screen screen;
  TerminalRenderer renderer = drawnOnce(screen);
  print(screen, 5, 10, "X");
  // The terminal's cursor already stands after the X: no second move.
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;10HX");

  print(screen, 2, 3, "ab");
  print(screen, 20, 1, "c");
  ASSERT_TRUE(screen.locate(12, 40));
  EXPECT_EQ(renderer.frame(screen), "\x1b[2;3Hab\x1b[20;1Hc\x1b[12;40H");
}

TEST(TerminalRenderer, ALargeFrameHidesTheCursorWhileItDraws) {
  Screen screen;
  TerminalRenderer renderer = drawnOnce(screen);
  for (int row = 1; row <= 10; ++row) {
    print(screen, row, 1, "row " + std::to_string(row) + " of a larger frame");
  }
  const std::string out = renderer.frame(screen);
  EXPECT_EQ(out.rfind(kHide, 0), 0U);
  EXPECT_EQ(out.substr(out.size() - kShow.size()), kShow);
}

TEST(TerminalRenderer, CursorOnlyMoveIsJustAPosition) {
  Screen screen;
  TerminalRenderer renderer = drawnOnce(screen);
  ASSERT_TRUE(screen.locate(7, 9));
  EXPECT_EQ(renderer.frame(screen), "\x1b[7;9H");
  // The pending wrap shows the cursor on column 80.
  print(screen, 3, 79, "ab");
  ASSERT_EQ(screen.cursorColumn(), 81);
  EXPECT_EQ(renderer.frame(screen), "\x1b[3;79Hab\x1b[3;80H");
}

TEST(TerminalRenderer, ColourChangesSwitchThePen) {
  Screen screen;
  TerminalRenderer renderer = drawnOnce(screen);
  ASSERT_TRUE(screen.locate(4, 1));
  screen.setColors(kMarked);
  screen.printText("Q?", PrintEnd::Stay);
  screen.setColors(kNormal);
  screen.printText("A", PrintEnd::Stay);
  EXPECT_EQ(renderer.frame(screen), "\x1b[4;1H\x1b[0;30;47mQ?\x1b[0;37;40mA");
}

TEST(TerminalRenderer, MapsTheTextModePaletteToEcma48Colours) {
  struct Case {
    Colors colors;
    std::string_view sgr;
  };
  const Case cases[] = {
      {kNormal, "\x1b[0;37;40m"}, {kMarked, "\x1b[0;30;47m"}, {{1, 0}, "\x1b[0;34;40m"},
      {{4, 0}, "\x1b[0;31;40m"},  {{6, 3}, "\x1b[0;33;46m"},  {{14, 1}, "\x1b[0;93;44m"},
      {{15, 7}, "\x1b[0;97;47m"}, {{8, 5}, "\x1b[0;90;45m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalRenderer::sgr(c.colors), c.sgr)
        << int(c.colors.foreground) << " on " << int(c.colors.background);
  }
}

TEST(TerminalRenderer, ShowsCodePage437AsUtf8AndNeverAControlByte) {
  Screen screen;
  print(screen, 1, 1, "\xC9\xCD\xBB\xBA\xC8\xBC\xF9");
  TerminalRenderer renderer;
  const std::string first = renderer.frame(screen);
  EXPECT_NE(first.find("╔═╗║╚╝∙"), std::string::npos);

  // Every byte value, control bytes included, becomes a glyph.
  Screen all;
  ASSERT_TRUE(all.locate(2, 1));
  for (int byte = 0; byte < 256; ++byte) {
    all.putChar(static_cast<std::uint8_t>(byte));
  }
  const std::string out = drawnOnce(Screen{}).frame(all);
  for (char ch : out) {
    const auto byte = static_cast<unsigned char>(ch);
    // Escape sequences and the moves to the next row are the only control bytes.
    EXPECT_TRUE(byte >= 0x20 || byte == 0x1b || ch == '\r' || ch == '\n')
        << "control byte " << int(byte);
  }
  EXPECT_NE(out.find("\xE2\x98\xBA"), std::string::npos);  // byte 1 is U+263A
}

TEST(TerminalRenderer, PushesScrolledRowsOutAtTheLastRowAndRedrawsOnlyWhatMoved) {
  Watched watched;
  Screen& screen = watched.screen;
  TerminalRenderer& renderer = watched.renderer;
  print(screen, 23, 1, "old 23");
  print(screen, 24, 1, "old 24");
  print(screen, 25, 1, "row 25");
  (void)renderer.frame(screen);
  ASSERT_TRUE(screen.locate(24, 1));
  screen.newLine();
  screen.newLine();
  screen.printText("new", PrintEnd::Stay);
  // Rows 1 and 2 are shown already: two line feeds at the bottom push them to the scrollback.
  // Rows 3-24 land in place; row 25 moved up with them and is drawn again.
  EXPECT_EQ(renderer.frame(screen), "\x1b[25;1H\n\n\x1b[23;1H\x1b[80X\r\nnew\r\nrow 25\x1b[24;4H");
  EXPECT_EQ(renderer.frame(screen), "");
}

TEST(TerminalRenderer, PushesOutAtTheLastRowOfATallerTerminal) {
  Watched watched;
  Screen& screen = watched.screen;
  TerminalRenderer& renderer = watched.renderer;
  renderer.setTerminalSize(40, 80);
  (void)renderer.frame(screen);
  ASSERT_TRUE(screen.locate(24, 1));
  screen.newLine();
  EXPECT_NE(renderer.frame(screen).find("\x1b[40;1H\n"), std::string::npos);
}

TEST(TerminalRenderer, AClearPushesTheOldRowsAndNeverErasesTheWholeScreen) {
  Watched watched;
  Screen& screen = watched.screen;
  TerminalRenderer& renderer = watched.renderer;
  print(screen, 1, 1, "top");
  print(screen, 3, 1, "third");
  (void)renderer.frame(screen);
  screen.clear();
  print(screen, 2, 1, "cleared");
  const std::string out = renderer.frame(screen);
  EXPECT_EQ(renderer.pendingRows(), 0U);
  // Rows 1-3 were shown: three line feeds push them out, nothing is drawn twice.
  EXPECT_NE(out.find("\x1b[25;1H\n\n\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("top"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("cleared"), std::string::npos);
}

TEST(TerminalRenderer, InvalidateRedrawsEverythingInPlace) {
  Screen screen;
  print(screen, 3, 3, "kept");
  TerminalRenderer renderer = drawnOnce(screen);
  renderer.invalidate();
  const std::string out = renderer.frame(screen);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("kept"), std::string::npos);
  EXPECT_EQ(count(out, "\x1b[80X"), static_cast<std::size_t>(kRows) - 1);
  EXPECT_EQ(count(out, "\x1b[74X"), 1U);  // after "kept" in columns 3-6
}

TEST(TerminalRenderer, FarewellGoesBelowTheLastNonBlankRow) {
  Screen screen;
  EXPECT_EQ(TerminalRenderer::farewell(screen), "\x1b[0m\x1b[H\x1b[?25h");
  print(screen, 7, 40, "x");
  ASSERT_TRUE(screen.locate(2, 1));
  EXPECT_EQ(TerminalRenderer::farewell(screen), "\x1b[0m\x1b[7;1H\r\n\x1b[?25h");
  // A marked blank is visible.
  screen.setColors(kMarked);
  print(screen, 25, 80, " ");
  EXPECT_EQ(lastNonBlankRow(screen), 25);
  EXPECT_EQ(TerminalRenderer::farewell(screen), "\x1b[0m\x1b[25;1H\r\n\x1b[?25h");
}

// While a key is awaited the cursor stands hidden on row 1; the frame after shows it again where
// the screen has it. A frame that changes nothing else says only that.
TEST(TerminalRenderer, AParkedCursorIsHiddenOnTheTopRowAndComesBack) {
  Screen screen;
  print(screen, 10, 5, "Press a key");
  TerminalRenderer renderer = drawnOnce(screen);
  renderer.parkCursor(true);
  EXPECT_EQ(renderer.frame(screen), "\x1b[1;1H" + std::string(kHide));
  EXPECT_EQ(renderer.frame(screen), "");
  renderer.parkCursor(false);
  EXPECT_EQ(renderer.frame(screen), "\x1b[10;16H" + std::string(kShow));

  // A large frame drawn while parked hides the cursor once and never shows it.
  renderer.parkCursor(true);
  renderer.invalidate();
  const std::string redraw = renderer.frame(screen);
  EXPECT_EQ(redraw.find(kHide), 0U);
  EXPECT_EQ(count(redraw, kHide), 1U);
  EXPECT_EQ(redraw.find(kShow), std::string::npos);
  EXPECT_EQ(redraw.substr(redraw.size() - 6), "\x1b[1;1H");
}

}  // namespace
}  // namespace console
