#include "console/windows/WindowsInput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <string>

#include "console/screen/Terminal.h"

namespace console::windows {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Keys from a pipe, read by the input's own thread: waits bounded by their timeout, bytes in
// order, and the end of the input once the writer is gone and every byte is read.
TEST(WindowsInput, APipeOfKeys) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_NE(CreatePipe(&readEnd, &writeEnd, nullptr, 0), 0);
  WindowsInput input(readEnd, false);
  EXPECT_FALSE(input.isConsole());
  std::array<std::uint8_t, 4> buffer{};

  const auto before = Clock::now();
  EXPECT_EQ(input.read(buffer, 60ms, {}), 0u);
  EXPECT_GE(Clock::now() - before, 55ms);

  DWORD written = 0;
  ASSERT_NE(WriteFile(writeEnd, "12\r\x1b[21~", 8, &written, nullptr), 0);
  std::string got;
  while (got.size() < 8) {
    const std::size_t count = input.read(buffer, 1s, {});
    ASSERT_GT(count, 0u);
    got.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
  }
  EXPECT_EQ(got, "12\r\x1b[21~");

  ASSERT_NE(WriteFile(writeEnd, "\x03", 1, &written, nullptr), 0);
  CloseHandle(writeEnd);
  input.hold(1s);
  EXPECT_TRUE(input.holdsBreak());
  EXPECT_EQ(input.read(buffer, -1ms, {}), 1u);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_THROW(input.read(buffer, -1ms, {}), InputEnded);
  EXPECT_TRUE(input.ended());
  CloseHandle(readEnd);
}

}  // namespace
}  // namespace console::windows
