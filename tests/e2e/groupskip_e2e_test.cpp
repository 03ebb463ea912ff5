// GROUPSKIP in a pseudo-terminal: one full round on a small data file, checked on the screen
// a terminal emulator shows; the same screen in a Latin-1 locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "ProgramRun.h"
#include "PtyHarness.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Twelve drawings: 1 to 48 in order, then four drawings taking one number from each of the
// first six.
constexpr std::string_view kData6 =
    "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,17,18\r\n19,20,21,22,23,24\r\n"
    "25,26,27,28,29,30\r\n31,32,33,34,35,36\r\n37,38,39,40,41,42\r\n43,44,45,46,47,48\r\n"
    "1,7,13,19,25,31\r\n2,8,14,20,26,32\r\n3,9,15,21,27,33\r\n4,10,16,22,28,34\r\n";

TEST(GroupSkipE2e, OneRoundShowsTheReportOfTheDataFile) {
  const console::testing::TempDir data;
  data.write("DATA6", kData6);
  e2e::PtyHarness run({e2e::binary("groupskip")}, e2e::inDir(data.path()));
  // The start tune (about 3.4 s) sounds before the intro screen is drawn.
  ASSERT_TRUE(run.waitForText("Enter DATA file to process...", 10s)) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to check?")) << run.screen().text();
  run.type("12\r");
  ASSERT_TRUE(run.waitForText("Enter the 1st number to check : ?")) << run.screen().text();
  run.type("43\r44\r45\r1\r13\r14\r");
  ASSERT_TRUE(run.waitForText("* CHECK ANOTHER DRAWING (Yes/No) ? *")) << run.screen().text();

  const e2e::VtermScreen& screen = run.screen();
  EXPECT_EQ(screen.rowText(1), "╔" + e2e::repeat("═", 78) + "╗");
  EXPECT_EQ(screen.rowText(5), e2e::framedRow(5, "∙Drawings to eliminate all numbers:  0 "));
  EXPECT_EQ(screen.rowText(7),
            e2e::framedRow(5, "∙Drawings to eliminate groups of 2 numbers:  2 "));
  EXPECT_EQ(screen.rowText(9),
            e2e::framedRow(5, "∙Drawings to eliminate groups of 3 numbers:  7 "));
  EXPECT_EQ(screen.rowText(11),
            e2e::framedRow(5, "∙Drawings to eliminate groups of 4 numbers:  12 "));
  EXPECT_EQ(screen.rowText(13), e2e::framedRow(5, "∙5-Bunch to play:  1 "));
  EXPECT_EQ(screen.cell(21, 10).background, 7);
  EXPECT_EQ(screen.cell(21, 10).foreground, 0);
  EXPECT_EQ(screen.cell(13, 24).text, "1");
  EXPECT_NE(screen.cell(13, 24).background, 7);

  run.type("n");
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
  // The report stays on the screen after the end.
  EXPECT_EQ(run.screen().rowText(13), e2e::framedRow(5, "∙5-Bunch to play:  1 "));
}

// A terminal in a Latin-1 locale (made here with localedef) gets the frames in its line-drawing
// set, the double lines drawn single, and the report's bullet as the line-drawing one: not one
// byte of UTF-8.
TEST(GroupSkipE2e, ALatin1TerminalGetsTheFramesInItsLineDrawingSet) {
  const console::testing::TempDir data;
  data.write("DATA6", kData6);
  const std::string locales = data.file("locales");
  const std::string make =
      "localedef -i en_US -f ISO-8859-1 '" + locales + "/en_US.ISO-8859-1' >/dev/null 2>&1";
  ASSERT_EQ(std::system(("mkdir -p '" + locales + "' && " + make).c_str()), 0)
      << "no Latin-1 locale could be made (localedef, package locales)";
  e2e::PtyHarness::Options options = e2e::inDir(data.path());
  options.env = {"LOCPATH=" + locales, "LC_ALL=en_US.ISO-8859-1"};
  e2e::PtyHarness run({e2e::binary("groupskip")}, options);
  ASSERT_TRUE(run.waitForText("Enter DATA file to process...", 10s)) << run.screen().text();
  run.type("DATA6\r12\r43\r44\r45\r1\r13\r14\r");
  ASSERT_TRUE(run.waitForText("* CHECK ANOTHER DRAWING (Yes/No) ? *")) << run.screen().text();
  const e2e::VtermScreen& screen = run.screen();
  EXPECT_EQ(screen.rowText(1), "┌" + e2e::repeat("─", 78) + "┐");
  // The row of the UTF-8 run, in the single line and the line-drawing bullet.
  std::string bunch = e2e::framedRow(5, "∙5-Bunch to play:  1 ");
  for (auto [utf8, latin1] : {std::pair{"║", "│"}, {"║", "│"}, {"∙", "·"}}) {
    bunch.replace(bunch.find(utf8), std::string_view(utf8).size(), latin1);
  }
  EXPECT_EQ(screen.rowText(13), bunch);
  run.type("n");
  ASSERT_NO_FATAL_FAILURE(e2e::expectCleanExit(run));
  EXPECT_TRUE(std::none_of(run.output().begin(), run.output().end(),
                           [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }));
}

}  // namespace
