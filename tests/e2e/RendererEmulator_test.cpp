// The renderer's output played into a real terminal emulator must show exactly the screen
// model, whatever mix of prints, wraps, scrolls, clears and colours led there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "VtermScreen.h"
#include "console/base/Cp437.h"
#include "console/screen/Screen.h"
#include "console/screen/TerminalRenderer.h"

namespace {

using console::Colors;
using console::PrintEnd;
using console::Screen;

// Where the emulator's palette puts each text-mode colour.
int emulatorIndex(int color) {
  // Text mode has blue in bit 0 and red in bit 2, the terminal palette the other way round: blue 1
  // becomes 4, brown 6 becomes 3. Bright colours keep their offset of 8, so 9 becomes 12.
  constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  return color < 8 ? kOrder[color] : 8 + kOrder[color - 8];
}

// Compares every cell and the cursor. The first wrong cell ends the comparison, but an ASSERT
// leaves only this function, so a caller that loops has to check for a fatal failure itself.
void expectShows(const e2e::VtermScreen& terminal, const Screen& screen, int step) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.cell(row, column);
      std::string glyph;
      console::appendUtf8(glyph, console::cp437ToUnicode(cell.ch));
      const e2e::CellView shown = terminal.cell(row, column);
      ASSERT_EQ(shown.text, glyph) << "step " << step << " at " << row << "," << column;
      if (glyph != " " && glyph != "\u00A0") {  // a blank looks the same in any foreground
        ASSERT_EQ(shown.foreground, emulatorIndex(cell.colors.foreground))
            << "step " << step << " at " << row << "," << column;
      }
      ASSERT_EQ(shown.background, emulatorIndex(cell.colors.background))
          << "step " << step << " at " << row << "," << column;
    }
  }
  const e2e::CursorView cursor = terminal.cursor();
  EXPECT_EQ(cursor.row, screen.cursorRow()) << "step " << step;
  // The model's column may lie past the last one after a full row, while the terminal's cursor is
  // expected to stay on the last column.
  EXPECT_EQ(cursor.column, std::min(screen.cursorColumn(), console::kColumns)) << "step " << step;
  EXPECT_TRUE(cursor.visible);
}

// Joins 1 to 12 pieces, 72 characters at most, so whether a print wraps depends on the column it
// starts in. The pieces mix plain text with box-drawing and control bytes; the zero byte needs the
// counted constructor, because a literal would end at it and give an empty string.
std::string randomText(std::mt19937& random) {
  static const std::string kPieces[] = {"abc",
                                        " ",
                                        "12345",
                                        "\xC9\xCD\xCD\xBB",
                                        "\xBA",
                                        "\xF9 item",
                                        std::string(1, '\0'),
                                        "\x07\x1b\x0d\x0a"};
  std::string text;
  const int pieces = std::uniform_int_distribution(1, 12)(random);
  for (int i = 0; i < pieces; ++i) {
    text += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
  }
  return text;
}

// Makes one random change to the model. Prints take three of the ten choices, as they bring most
// of the content; the ranges reach beyond the ordinary on purpose where the model has an edge to
// handle.
void applyRandomStep(Screen& screen, std::mt19937& random) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  switch (pick(0, 9)) {
    case 0:
    case 1:
    case 2:
      screen.printText(randomText(random), pick(0, 1) == 0 ? PrintEnd::Stay : PrintEnd::NewLine);
      break;
    case 3:
      (void)screen.locate(pick(1, console::kRows), pick(1, console::kColumns));
      break;
    case 4:
      // Up to 30 new lines are more than the screen has rows, so one step can scroll everything
      // away.
      for (int i = pick(1, 30); i > 0; --i) {
        screen.newLine();
      }
      break;
    case 5:
      screen.setColors(
          Colors{static_cast<std::uint8_t>(pick(0, 15)), static_cast<std::uint8_t>(pick(0, 7))});
      break;
    case 6:
      screen.setColors(pick(0, 1) == 0 ? console::kNormal : console::kMarked);
      break;
    case 7:
      // About one step in 60 clears, which lets content build up in between.
      if (pick(0, 5) == 0) screen.clear();
      break;
    case 8:
      // Targets up to 100 go past the last column.
      screen.tabTo(pick(1, 100));
      break;
    default:
      screen.printNumber(static_cast<std::int16_t>(pick(-32768, 32767)), PrintEnd::Stay);
      break;
  }
}

// The fixed seeds make every run repeat the same steps, and the trace names the seed and step of a
// failure. Even seeds use the 25-row terminal, odd ones the taller one.
TEST(RendererThroughEmulator, RandomScreensShowExactly) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A terminal of exactly 25 rows, and a taller one whose extra row must stay untouched.
    const int rows = seed % 2 == 0 ? 25 : 27;
    e2e::VtermScreen terminal(rows, 80);
    console::TerminalRenderer renderer;
    renderer.setTerminalSize(rows, 80);
    Screen screen;
    // The renderer watches from before the first step, so no change to the screen happens unseen.
    screen.addObserver(renderer);
    for (int step = 0; step < 200; ++step) {
      applyRandomStep(screen, random);
      // A frame follows one step in four on average, so a single frame often has to carry several
      // changes at once.
      if (std::uniform_int_distribution(0, 3)(random) == 0) {
        terminal.feed(renderer.frame(screen));
        expectShows(terminal, screen, step);
        if (rows > 25) {
          // Row 26 lies below the model's 25 rows; anything there would mean that drawing or
          // scrolling spilled over.
          ASSERT_EQ(terminal.rowText(26), "") << "step " << step;
        }
        // Once the two differ, the later steps would only repeat the failure.
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// A renderer watching its screen, feeding a terminal emulator of `rows` rows.
struct Rendered {
  explicit Rendered(int rows) : terminal(rows, console::kColumns) {
    screen.addObserver(renderer);
    renderer.setTerminalSize(rows, 80);
  }
  void frame() { terminal.feed(renderer.frame(screen)); }

  // The screen is declared after the renderer and so destroyed before it: it does not outlive its
  // observer.
  e2e::VtermScreen terminal;
  console::TerminalRenderer renderer;
  Screen screen;
};

std::vector<std::string> numberedLines(int first, int last) {
  std::vector<std::string> lines;
  for (int line = first; line <= last; ++line) {
    lines.push_back("LINE " + std::to_string(line));
  }
  return lines;
}

TEST(RendererScrollback, EveryScrolledRowReachesTheScrollbackInOrder) {
  // Frames after each line, after a few lines, and after hundreds; terminals of 25 and more.
  for (const int rows : {25, 30}) {
    // The steps lie inside, at and just past the 24 rows that scroll, and 500 is many screens in
    // one frame.
    for (const int linesPerFrame : {1, 7, 24, 25, 61, 500}) {
      SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(linesPerFrame));
      Rendered run(rows);
      ASSERT_TRUE(run.screen.locate(25, 1));
      // Row 25 stands outside the scrolling rows. If it scrolled with them, STATUS would turn up
      // in the scrollback or leave its row.
      run.screen.printText("STATUS", PrintEnd::Stay);
      ASSERT_TRUE(run.screen.locate(1, 1));
      for (int line = 1; line <= 1000; ++line) {
        // Changing colours between lines makes the renderer switch attributes while it scrolls;
        // the scrollback is compared as text here, its colours in the next test.
        run.screen.setColors(line % 3 == 0 ? console::kMarked : console::kNormal);
        run.screen.printText("LINE " + std::to_string(line), PrintEnd::NewLine);
        if (line % linesPerFrame == 0) run.frame();
      }
      // Catches the lines after the last full group: with 7 lines per frame, 994 have been shown
      // and 6 are still to come.
      run.frame();
      // 1000 lines and the blank row the last new line left: rows 1-24 end with LINE 1000.
      EXPECT_EQ(run.terminal.scrollback(), numberedLines(1, 977));
      expectShows(run.terminal, run.screen, 1000);
      EXPECT_EQ(run.terminal.rowText(25), "STATUS");
      EXPECT_EQ(run.renderer.pendingRows(), 0U);
    }
  }
}

TEST(RendererScrollback, ScrolledRowsKeepTheirColours) {
  Rendered run(25);
  // Shows the empty screen first, so that all 60 lines then arrive in one frame on a terminal the
  // renderer has already drawn.
  run.frame();
  for (int line = 1; line <= 60; ++line) {
    run.screen.setColors(line % 2 == 0 ? console::kMarked : console::kNormal);
    run.screen.printText("LINE " + std::to_string(line), PrintEnd::Stay);
    // Back to normal before the new line, so that the marked colours belong to the text alone and
    // cannot reach the row that scrolls in.
    run.screen.setColors(console::kNormal);
    run.screen.newLine();
  }
  run.frame();
  const auto& rows = run.terminal.scrollbackCells();
  ASSERT_EQ(rows.size(), 37U);
  for (int line = 1; line <= 37; ++line) {
    const auto& row = rows[static_cast<std::size_t>(line - 1)];
    EXPECT_EQ(row[0].background, line % 2 == 0 ? 7 : 0) << line;
    EXPECT_EQ(row[0].foreground, line % 2 == 0 ? 0 : 7) << line;
    // Index 20 lies well behind the text, which is at most 7 characters long here.
    EXPECT_EQ(row[20].background, 0) << line;  // the rest of the row is a blank on black
  }
}

TEST(RendererScrollback, AClearPushesTheRowsOfTheOldScreen) {
  Rendered run(27);
  run.screen.printText("FIRST", PrintEnd::NewLine);
  // Leaves row 2 blank between two texts: a blank row inside the old screen has to reach the
  // history too.
  run.screen.printText("", PrintEnd::NewLine);
  run.screen.printText("THIRD", PrintEnd::NewLine);
  ASSERT_TRUE(run.screen.locate(25, 1));
  run.screen.printText("BOTTOM", PrintEnd::Stay);
  run.frame();
  run.screen.clear();
  run.screen.printText("NEXT", PrintEnd::Stay);
  run.screen.clear();  // a screen cleared before any frame showed it still reaches the history
  run.screen.printText("LAST", PrintEnd::Stay);
  run.frame();
  // The first clear pushes all 25 rows, since BOTTOM stands in the last; the second pushes NEXT
  // alone, so blank rows below the last text are left out. LAST is still on the screen and not in
  // the history.
  EXPECT_EQ(run.terminal.scrollback(),
            (std::vector<std::string>{"FIRST", "", "THIRD", "", "", "", "",       "",    "",
                                      "",      "", "",      "", "", "", "",       "",    "",
                                      "",      "", "",      "", "", "", "BOTTOM", "NEXT"}));
  expectShows(run.terminal, run.screen, 1);
}

TEST(RendererScrollback, RedrawsOfAnUnknownTerminalPushNothing) {
  Rendered run(26);
  for (int line = 1; line <= 30; ++line) {
    run.screen.printText("LINE " + std::to_string(line), PrintEnd::NewLine);
  }
  run.frame();
  const std::vector<std::string> before = run.terminal.scrollback();
  // 30 lines leave 23 on the screen and 7 in the history. An ASSERT, because the later comparison
  // means nothing if this starting point is wrong.
  ASSERT_EQ(before, numberedLines(1, 7));
  // After a resize or a continue the terminal may show anything: the redraw is in place.
  run.terminal.feed("\x1b[H\x1b[31mgarbage\x1b[5;1Hmore");
  // The garbage went to the terminal behind the renderer's back; this tells it that what it last
  // drew no longer holds.
  run.renderer.invalidate();
  run.frame();
  EXPECT_EQ(run.terminal.scrollback(), before);
  expectShows(run.terminal, run.screen, 2);
  run.renderer.invalidate();
  // ESC[2J erases the whole display, and some terminals move the erased rows into their history,
  // so a redraw has to do without it.
  EXPECT_EQ(run.renderer.frame(run.screen).find("\x1b[2J"), std::string::npos);
}

TEST(RendererScrollback, AScrollCostsOnlyTheRowsNotYetShown) {
  Rendered run(25);
  for (int line = 1; line <= 24; ++line) {
    run.screen.printText(std::string(60, 'x') + std::to_string(line), PrintEnd::Stay);
    // No new line after the last one: rows 1 to 24 are full and nothing has scrolled when the
    // first frame is drawn.
    if (line < 24) run.screen.newLine();
  }
  run.frame();
  run.screen.newLine();
  run.screen.printText("NEW", PrintEnd::Stay);
  // Row 1 leaves by a line feed, not by being drawn again; row 25 is redrawn in place.
  const std::string out = run.renderer.frame(run.screen);
  run.terminal.feed(out);
  // Each old row is over 60 bytes of text, so drawing the 23 that moved up again would take more
  // than 1380 bytes; the limit does not even leave room for two of them.
  EXPECT_LT(out.size(), 120U) << out;
  EXPECT_EQ(run.terminal.scrollback().size(), 1U);
  expectShows(run.terminal, run.screen, 1);
}

}  // namespace
