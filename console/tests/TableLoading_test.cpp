#include "console/data/TableLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/DataFile.h"
#include "console/data/DataFileReader.h"
#include "console/data/DrawingTable.h"
#include "console/data/GroupedTable.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/FileRecovery.h"
#include "tests/support/KeyBytes.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace console {
namespace {

using console::testing::realFileSystem;
class TableLoadingTest : public ::testing::Test {
 protected:
  // Eight drawings of three digits, on lines of uneven length: line ends only separate.
  TableLoadingTest() {
    dir_.write("DATA3", "1,2,3\r\n4,5,6,7\r\n8,9\r\n0,1,2\r\n3 4 5\r\n6,7,8\r\n9,0,1\r\n2,3,4\r\n");
  }

  template <typename Read>
  void readFile(Read read) {
    DataFile file(realFileSystem());
    file.openForReading(dir_.file("DATA3"));
    read(file);
    file.close();
  }

  testing::TempDir dir_;
};

TEST_F(TableLoadingTest, GroupsHoldConsecutiveDrawingsReadAgainFromTheStart) {
  for (const int digits : {3, 4}) {
    SCOPED_TRACE(digits);
    const std::int16_t count = digits == 3 ? 8 : 6;  // 24 numbers in the file
    DrawingTable drawings(count, digits);
    GroupedTable triples(groupCountFor(count, 3), 3, digits);
    GroupedTable pairs(groupCountFor(count, 2), 2, digits);
    int drawingsRead = 0;
    readFile([&](DataFile& file) { readDrawings(file, drawings, [&] { ++drawingsRead; }); });
    EXPECT_EQ(drawingsRead, count);
    readFile([&](DataFile& file) { readGroups(file, triples); });
    readFile([&](DataFile& file) { readGroups(file, pairs); });

    // The numbers of the file in order, `digits` to a drawing, whatever the lines.
    for (int i = 1; i <= count; ++i) {
      for (int p = 1; p <= digits; ++p) {
        EXPECT_EQ(drawings.at(i, p), ((i - 1) * digits + p) % 10) << i << "/" << p;
      }
    }
    for (int g = 1; g <= triples.groupCount(); ++g) {
      for (int j = 1; j <= 3; ++j) {
        for (int p = 1; p <= digits; ++p) {
          EXPECT_EQ(triples.at(g, j, p), drawings.at(3 * (g - 1) + j, p));
        }
      }
    }
    for (int r = 1; r <= pairs.groupCount(); ++r) {
      for (int k = 1; k <= 2; ++k) {
        for (int p = 1; p <= digits; ++p) {
          EXPECT_EQ(pairs.at(r, k, p), drawings.at(2 * (r - 1) + k, p));
        }
      }
    }
  }
}

TEST_F(TableLoadingTest, TooFewNumbersEndWithInputPastEnd) {
  DrawingTable drawings(7, 4);  // 28 numbers, the file holds 24
  try {
    readFile([&](DataFile& file) { readDrawings(file, drawings); });
    FAIL() << "read past the end";
  } catch (const FileError& error) {
    EXPECT_EQ(error.code, ErrorCode::InputPastEnd);
  }
}

// A field of many buffers' length: the keys pressed while it is read reach the program at the
// refills within it, not only once it is read whole.
class LongFieldTest : public ::testing::Test {
 protected:
  LongFieldTest() : workingDirectory_(dir_.path()) {
    dir_.write("DATA", "5," + std::string(DataFileReader::kDefaultChunk * 8, 'x') + ",7\r\n");
  }

  // Reads the three fields into `read_`, as far as the reading gets; `armHotKey` arms F10.
  void runReading(bool armHotKey) {
    testing::runScripted(run_, "TEST", [&](Console& console, TunePlayer&) {
      if (armHotKey) console.setHotKey();
      try {
        (void)readFromStart(console, "DATA", [&](DataFile& file) {
          for (int i = 0; i < 3; ++i) read_.push_back(file.readInteger());
        });
      } catch (const HotKeyPressed&) {
        hotKeyFired_ = true;
      }
      console.endProgram();
    });
  }

  testing::TempDir dir_;
  testing::WorkingDirectory workingDirectory_;
  testing::ScriptedRun run_;
  std::vector<int> read_;
  bool hotKeyFired_ = false;
};

TEST_F(LongFieldTest, CtrlCBreaksTheReadingAtOnce) {
  // The first refill, before the first field, takes the first burst; the second burst comes
  // at the next refill, inside the long field.
  run_.terminal.pressDuringWork("a").pressDuringWork(testing::kCtrlC);
  runReading(false);
  EXPECT_EQ(run_.status, kExitBreak);
  EXPECT_EQ(read_, std::vector<int>{5});
  const std::string screen = testing::screenUtf8(run_.lastScreen);
  EXPECT_NE(screen.find("*Break*"), std::string::npos) << screen;
}

TEST_F(LongFieldTest, AnArmedF10EndsTheReadingAtOnce) {
  run_.terminal.pressDuringWork("a").pressDuringWork(testing::kF10);
  runReading(true);
  EXPECT_EQ(run_.status, kExitNormal);
  EXPECT_TRUE(hotKeyFired_);
  EXPECT_EQ(read_, std::vector<int>{5});
}

TEST_F(LongFieldTest, UninterruptedTheLongFieldReadsAsZero) {
  runReading(false);
  EXPECT_EQ(run_.status, kExitNormal);
  EXPECT_EQ(read_, (std::vector<int>{5, 0, 7}));
}

}  // namespace
}  // namespace console
