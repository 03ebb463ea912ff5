#include "console/Transcript.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(Transcript, RowsLoseTrailingBlanksAndShowCodePage437) {
  Screen screen;
  ASSERT_TRUE(screen.locate(1, 3));
  screen.printText("\xC9\xCD\xBB \xF9 x", PrintEnd::Stay);
  screen.tabTo(60);
  screen.setColors(kMarked);
  screen.printText("  ", PrintEnd::Stay);
  EXPECT_EQ(rowToUtf8(screen.row(1)), "  ╔═╗ ∙ x");
  EXPECT_EQ(rowToUtf8(screen.row(2)), "");
}

TEST(Transcript, KeepsScrolledRowsClearedScreensAndTheLastScreenInOrder) {
  Screen screen;
  Transcript transcript;
  screen.setObserver(&transcript);
  screen.clear();  // a blank screen adds nothing
  EXPECT_EQ(transcript.takeText(), "");

  for (int line = 1; line <= 26; ++line) {
    screen.printText("line " + std::to_string(line), PrintEnd::NewLine);
  }
  EXPECT_EQ(transcript.takeText(), "line 1\nline 2\nline 3\n");

  ASSERT_TRUE(screen.locate(25, 1));
  screen.printText("status", PrintEnd::Stay);
  screen.clear();
  std::string expected;
  for (int line = 4; line <= 26; ++line) {
    expected += "line " + std::to_string(line) + "\n";
  }
  expected += "\nstatus\n";  // row 24 was empty, row 25 held the status
  EXPECT_EQ(transcript.takeText(), expected);

  ASSERT_TRUE(screen.locate(3, 1));
  screen.printText("last", PrintEnd::NewLine);
  transcript.appendScreen(screen);
  EXPECT_EQ(transcript.takeText(), "\n\nlast\n");  // leading empty rows stay, trailing go
}

}  // namespace
}  // namespace console
