// The keyboard's bytes around a cursor position request, on a pipe that plays the terminal.

#include "console/posix/PosixInput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/Terminal.h"

namespace console::posix {
namespace {

using namespace std::chrono_literals;

class LateReport : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(ends_.data()), 0); }
  void TearDown() override {
    ::close(ends_[0]);
    if (ends_[1] >= 0) ::close(ends_[1]);
  }
  void send(std::string_view bytes) const {
    ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Every key byte until the writer has closed its end, read `readSize` at a time.
  std::string keysToTheEnd(PosixInput& input, std::size_t readSize = 16) {
    ::close(ends_[1]);
    ends_[1] = -1;
    std::string keys;
    std::vector<std::uint8_t> buffer(readSize);
    try {
      for (;;) {
        const std::size_t count = input.read(buffer, -1ms, {});
        keys.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
      }
    } catch (const console::InputEnded&) {
    }
    return keys;
  }

  std::array<int, 2> ends_{-1, -1};
};

TEST_F(LateReport, AnAnswerInTimeIsTakenOutOfTheKeysAroundIt) {
  PosixInput input(ends_[0]);
  send("a\x1b[12;40Rb");
  const auto report = input.takeCursorReport(1s);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->row, 12);
  EXPECT_EQ(report->column, 40);
  send("c\x1b[-3;1Rd");  // a shrink pushed the row an emulator's cursor was on
  const auto above = input.takeCursorReport(1s);
  ASSERT_TRUE(above.has_value());
  EXPECT_EQ(above->row, -3);
  EXPECT_EQ(keysToTheEnd(input), "abcd");
}

// The answers that come after the wait, whole or cut anywhere (the row 1 ones look like a
// modified F3 key to a decoder), never reach the keys. A short read cuts the answer in two.
TEST_F(LateReport, ALateAnswerIsTakenOutWholeOrInParts) {
  struct Case {
    std::string beforeTheEnd;  // sent before the wait ends
    std::string after;         // sent after it
    std::size_t readSize;
  };
  const Case cases[] = {
      {"a", "\x1b[1;5Rb", 16}, {"a\x1b[12;", "40Rb", 16}, {"", "a\x1b[1;5Rb", 4},
      {"", "a\x1b[1;5Rb", 5},  {"", "a\x1b[-4;1Rb", 4},  // an emulator's cursor pushed above the
                                                         // screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.beforeTheEnd + "|" + c.after) + " read " +
                 std::to_string(c.readSize) + " at a time");
    TearDown();
    SetUp();
    PosixInput input(ends_[0]);
    send(c.beforeTheEnd);
    EXPECT_FALSE(input.takeCursorReport(1ms).has_value());
    send(c.after);
    EXPECT_EQ(keysToTheEnd(input, c.readSize), "ab");
  }
}

// Once the late answer is in, an Esc key goes through at once.
TEST_F(LateReport, KeysAfterTheLateAnswerAreKeysAgain) {
  PosixInput input(ends_[0]);
  EXPECT_FALSE(input.takeCursorReport(1ms).has_value());
  send("\x1b[3;1R");
  send("\x1b[1;5R\x1b");
  EXPECT_EQ(keysToTheEnd(input), "\x1b[1;5R\x1b");
}

}  // namespace
}  // namespace console::posix
