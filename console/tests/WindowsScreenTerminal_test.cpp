/*
 * Compares what the terminal writes to a pipe with the frames of a second renderer watching the
 * same screen. Both see the same changes, so after a present() the pipe must hold exactly what the
 * second renderer's next frame gives.
 */
#include "console/windows/WindowsScreenTerminal.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "console/screen/Screen.h"
#include "console/screen/TerminalRenderer.h"
#include "console/windows/WindowsInput.h"

namespace console::windows {
namespace {

// Everything written to the pipe so far.
std::string drain(HANDLE pipe) {
  std::string bytes;
  DWORD waiting = 0;
  // Looks before reading, because ReadFile on an empty pipe would wait as long as the writing end
  // is open.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) != 0 && waiting > 0) {
    std::array<char, 4096> chunk{};
    DWORD got = 0;
    if (ReadFile(pipe, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) == 0) break;
    bytes.append(chunk.data(), got);
  }
  return bytes;
}

// The console gets the renderer's very bytes, frame by frame: what Wine's console cannot show
// faithfully is checked here up to the bytes written.
TEST(WindowsScreenTerminal, WritesTheRenderersFrames) {
  HANDLE keysIn = nullptr;
  HANDLE keysOut = nullptr;
  HANDLE shownIn = nullptr;
  HANDLE shownOut = nullptr;
  ASSERT_NE(CreatePipe(&keysIn, &keysOut, nullptr, 0), 0);
  // Asks for a buffer of 1 MiB: the same thread writes and then drains, so a frame that did not
  // fit would block with no one reading.
  ASSERT_NE(CreatePipe(&shownIn, &shownOut, nullptr, 1 << 20), 0);
  WindowsInput input(keysIn, false);
  Screen screen;
  TerminalRenderer expected;
  screen.addObserver(expected);
  {
    // The block ends the terminal before the handle it writes to is closed.
    WindowsScreenTerminal terminal(input, shownOut);
    terminal.attach(screen);
    screen.printText("ONE", PrintEnd::NewLine);
    terminal.present(screen);
    EXPECT_EQ(drain(shownIn), expected.frame(screen));
    terminal.present(screen);
    EXPECT_EQ(drain(shownIn), "") << "nothing changed, nothing written";
    screen.printText("TWO", PrintEnd::Stay);
    terminal.bell();
    terminal.present(screen);
    // The bell comes ahead of the frame although the text was printed first.
    EXPECT_EQ(drain(shownIn), "\a" + expected.frame(screen));
    terminal.finish(screen);
    EXPECT_EQ(drain(shownIn), expected.frame(screen));
  }
  CloseHandle(keysOut);
  CloseHandle(shownIn);
  CloseHandle(shownOut);
}

}  // namespace
}  // namespace console::windows
