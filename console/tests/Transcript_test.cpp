#include "console/screen/Transcript.h"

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
  screen.addObserver(transcript);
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

TEST(Transcript, RowsShownBeforeAWaitAreNotWrittenAgainUnlessChanged) {
  Screen screen;
  Transcript transcript;
  screen.addObserver(transcript);
  screen.printText("intro", PrintEnd::NewLine);
  screen.printText("NAME", PrintEnd::Stay);
  transcript.appendUpToCursor(screen);
  EXPECT_EQ(transcript.takeText(), "intro\nNAME\n");
  transcript.appendUpToCursor(screen);  // nothing new
  EXPECT_EQ(transcript.takeText(), "");

  screen.printText("? Ann", PrintEnd::NewLine);  // the answer changes the question's row
  screen.printText("AGE", PrintEnd::Stay);
  transcript.appendUpToCursor(screen);
  EXPECT_EQ(transcript.takeText(), "NAME? Ann\nAGE\n");

  // Rows written keep their memory when they scroll: only the changed and new rows follow.
  ASSERT_TRUE(screen.locate(24, 1));
  screen.printText("bottom", PrintEnd::NewLine);
  screen.printText("more", PrintEnd::NewLine);
  EXPECT_EQ(transcript.takeText(), "");
  screen.clear();
  std::string expected;
  for (int row = 2; row <= 21; ++row) expected += "\n";  // the empty rows below AGE
  EXPECT_EQ(transcript.takeText(), expected + "bottom\nmore\n");
}

}  // namespace
}  // namespace console
