// The renderer's output played into a real terminal emulator must show exactly the screen
// model, whatever mix of prints, wraps, scrolls, clears and colours led there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "VtermScreen.h"
#include "console/Cp437.h"
#include "console/Screen.h"
#include "console/TerminalRenderer.h"

namespace {

using console::Colors;
using console::PrintEnd;
using console::Screen;

// Where the emulator's palette puts each text-mode colour.
int emulatorIndex(int color) {
  constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  return color < 8 ? kOrder[color] : 8 + kOrder[color - 8];
}

void expectShows(const e2e::VtermScreen& terminal, const Screen& screen, int step) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.cell(row, column);
      std::string glyph;
      console::appendUtf8(glyph, console::cp437ToUnicode(cell.ch));
      const e2e::CellView shown = terminal.cell(row, column);
      ASSERT_EQ(shown.text, glyph) << "step " << step << " at " << row << "," << column;
      ASSERT_EQ(shown.foreground, emulatorIndex(cell.colors.foreground))
          << "step " << step << " at " << row << "," << column;
      ASSERT_EQ(shown.background, emulatorIndex(cell.colors.background))
          << "step " << step << " at " << row << "," << column;
    }
  }
  const e2e::CursorView cursor = terminal.cursor();
  EXPECT_EQ(cursor.row, screen.cursorRow()) << "step " << step;
  EXPECT_EQ(cursor.column, std::min(screen.cursorColumn(), console::kColumns)) << "step " << step;
  EXPECT_TRUE(cursor.visible);
}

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
      if (pick(0, 5) == 0) screen.clear();
      break;
    case 8:
      screen.tabTo(pick(1, 100));
      break;
    default:
      screen.printNumber(static_cast<std::int16_t>(pick(-32768, 32767)), PrintEnd::Stay);
      break;
  }
}

TEST(RendererThroughEmulator, RandomScreensShowExactly) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A terminal of exactly 25 rows, and a taller one whose extra row must stay untouched.
    const int rows = seed % 2 == 0 ? 25 : 27;
    e2e::VtermScreen terminal(rows, 80);
    console::TerminalRenderer renderer;
    Screen screen;
    for (int step = 0; step < 200; ++step) {
      applyRandomStep(screen, random);
      if (std::uniform_int_distribution(0, 3)(random) == 0) {
        terminal.feed(renderer.frame(screen));
        expectShows(terminal, screen, step);
        if (rows > 25) {
          ASSERT_EQ(terminal.rowText(26), "") << "step " << step;
        }
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(RendererThroughEmulator, OneLineScrollsKeepRow25AndTheOtherRows) {
  e2e::VtermScreen terminal(25, 80);
  console::TerminalRenderer renderer;
  Screen screen;
  ASSERT_TRUE(screen.locate(25, 1));
  screen.printText("STATUS", PrintEnd::Stay);
  ASSERT_TRUE(screen.locate(1, 1));
  std::string out;
  for (int line = 1; line <= 60; ++line) {
    screen.printText("LINE " + std::to_string(line), PrintEnd::NewLine);
    out = renderer.frame(screen);
    terminal.feed(out);
  }
  EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos);  // the last frames scroll
  expectShows(terminal, screen, 60);
  EXPECT_EQ(terminal.rowText(1), "LINE 38");
  EXPECT_EQ(terminal.rowText(25), "STATUS");
}

}  // namespace
