// GROUPSKIP in a pseudo-terminal: one full round on a small data file, checked on the screen
// a terminal emulator shows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;

// Twelve drawings: 1 to 48 in order, then four drawings taking one number from each of the
// first six.
constexpr std::string_view kData6 =
    "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,17,18\r\n19,20,21,22,23,24\r\n"
    "25,26,27,28,29,30\r\n31,32,33,34,35,36\r\n37,38,39,40,41,42\r\n43,44,45,46,47,48\r\n"
    "1,7,13,19,25,31\r\n2,8,14,20,26,32\r\n3,9,15,21,27,33\r\n4,10,16,22,28,34\r\n";

class DataDir {
 public:
  DataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "groupskip-e2e-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
    std::ofstream(path_ + "/DATA6", std::ios::binary) << kData6;
  }
  ~DataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// A row inside the full-screen frame: `text` (UTF-8) from column 5, blanks up to the border.
std::string framedLine(std::string_view text) {
  int width = 0;
  for (const char byte : text) {
    width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  }
  return "║   " + std::string(text) + repeat(" ", 75 - width) + "║";
}

TEST(GroupSkipE2e, OneRoundShowsTheReportOfTheDataFile) {
  const DataDir data;
  e2e::PtyHarness run({e2e::binary("groupskip")}, [&] {
    e2e::PtyHarness::Options options;
    options.rows = 26;
    options.workDir = data.path();
    return options;
  }());
  // The start tune (about 3.4 s) sounds before the intro screen is drawn.
  ASSERT_TRUE(run.waitForText("Enter DATA file to process...", 10s)) << run.screen().text();
  run.type("DATA6\r");
  ASSERT_TRUE(run.waitForText("How many past drawings to check?")) << run.screen().text();
  run.type("12\r");
  ASSERT_TRUE(run.waitForText("Enter the 1st number to check : ?")) << run.screen().text();
  run.type("43\r44\r45\r1\r13\r14\r");
  ASSERT_TRUE(run.waitForText("* CHECK ANOTHER DRAWING (Yes/No) ? *")) << run.screen().text();

  const e2e::VtermScreen& screen = run.screen();
  EXPECT_EQ(screen.rowText(1), "╔" + repeat("═", 78) + "╗");
  EXPECT_EQ(screen.rowText(5), framedLine("∙Drawings to eliminate all numbers:  0 "));
  EXPECT_EQ(screen.rowText(7), framedLine("∙Drawings to eliminate groups of 2 numbers:  2 "));
  EXPECT_EQ(screen.rowText(9), framedLine("∙Drawings to eliminate groups of 3 numbers:  7 "));
  EXPECT_EQ(screen.rowText(11), framedLine("∙Drawings to eliminate groups of 4 numbers:  12 "));
  EXPECT_EQ(screen.rowText(13), framedLine("∙5-Bunch to play:  1 "));
  EXPECT_EQ(screen.cell(21, 10).background, 7);
  EXPECT_EQ(screen.cell(21, 10).foreground, 0);
  EXPECT_EQ(screen.cell(13, 24).text, "1");
  EXPECT_NE(screen.cell(13, 24).background, 7);

  run.type("n");
  ASSERT_TRUE(run.waitForExit()) << run.screen().text();
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.modesRestored());
  EXPECT_FALSE(run.screen().usedAlternateScreen());
  // The report stays on the screen after the end.
  EXPECT_EQ(run.screen().rowText(13), framedLine("∙5-Bunch to play:  1 "));
}

}  // namespace
