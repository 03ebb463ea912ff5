/*
 * Draws the renderer's frames on a console and reads keys for it, holding frames back while the
 * window is too small. A present, and a resize noticed around a read, both pass through
 * waitForRoom before draw. finish draws a last frame without that wait, then gives the console
 * back, after which nothing more is drawn.
 */
#include "console/windows/WindowsScreenTerminal.h"

#include <string>

#include "console/windows/ConsoleModes.h"
#include "console/windows/WindowsOutput.h"

namespace console::windows {
namespace {

using std::chrono::milliseconds;

// Erased without a whole-screen erase from the top, which some consoles keep in their history.
constexpr std::string_view kRoomRequest =
    "\x1b[0m\x1b[HPlease make the window at least 80 columns by 25 rows\x1b[K\x1b[2;1H\x1b[J";
constexpr milliseconds kRoomPoll(200);

}  // namespace

WindowsScreenTerminal::WindowsScreenTerminal(WindowsInput& input, HANDLE output)
    : input_(input), output_(output) {}

WindowsScreenTerminal::~WindowsScreenTerminal() {
  // Reached without finish, for example when an exception unwinds, the console still gets its
  // modes back.
  if (!finished_) restoreConsole();
}

void WindowsScreenTerminal::attach(Screen& screen) {
  screen_ = &screen;
  screen.addObserver(renderer_);
}

void WindowsScreenTerminal::draw(const Screen& screen) {
  const std::string out = renderer_.frame(screen);
  if (out.empty()) return;
  const auto lock = holdDisplay();
  writeAll(output_, out);
  setFarewell(TerminalRenderer::farewell(screen));
}

void WindowsScreenTerminal::waitForRoom() {
  while (!roomWaitBroken_) {
    const auto size = windowSize(output_);
    if (size) renderer_.setTerminalSize(size->rows, size->columns);
    // An unknown size counts as room enough. A window of 24 rows by 80 columns stays in the loop.
    if (!size || (size->rows >= kRows && size->columns >= kColumns)) break;
    if (!askingForRoom_) {
      const auto lock = holdDisplay();
      writeAll(output_, kRoomRequest);
      setFarewell("\x1b[0m\r\n\x1b[?25h");
      askingForRoom_ = true;
    }
    input_.hold(kRoomPoll);
    // Once true this stays true, so later frames are drawn at any size instead of waiting again.
    roomWaitBroken_ = input_.holdsBreak() || input_.ended();
    if (input_.takeResize()) askingForRoom_ = false;  // drawn again at the new size
  }
  if (askingForRoom_) {
    askingForRoom_ = false;
    renderer_.invalidate();
  }
}

void WindowsScreenTerminal::present(const Screen& screen) {
  if (finished_) return;
  if (input_.takeResize()) renderer_.invalidate();
  waitForRoom();
  draw(screen);
}

// The caller has already found the resize; this does not check for one.
void WindowsScreenTerminal::repaintIfResized() {
  if (screen_ == nullptr || finished_) return;
  renderer_.invalidate();
  waitForRoom();
  draw(*screen_);
}

std::size_t WindowsScreenTerminal::readInput(std::span<std::uint8_t> buffer, milliseconds timeout) {
  if (input_.takeResize()) repaintIfResized();
  return input_.read(buffer, timeout, [this] { repaintIfResized(); });
}

void WindowsScreenTerminal::bell() {
  if (!finished_) writeAll(output_, "\a");
}

// Resize events wait in the console's queue meanwhile; the next read redraws.
void WindowsScreenTerminal::pause(milliseconds duration) {
  Sleep(static_cast<DWORD>(duration.count()));
}

void WindowsScreenTerminal::finish(const Screen& screen) {
  if (finished_) return;
  if (input_.takeResize() || askingForRoom_) renderer_.invalidate();
  draw(screen);
  // draw returns early on an empty frame and leaves the farewell alone, so it is set here in
  // either case.
  setFarewell(TerminalRenderer::farewell(screen));
  finished_ = true;
  restoreConsole();
}

}  // namespace console::windows
