#include "console/web/WebTerminal.h"

#include <emscripten.h>

#include <string>

// The page's side, its host object (web/host.mjs): the terminal's bytes out, its keys in.
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, hostWrite, (const char* bytes, int length),
      { Module.host.write(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(int, hostTakeKeys, (unsigned char* into, int capacity), {
  const keys = Module.host.takeKeys(capacity);
  HEAPU8.set(keys, into);
  return keys.length;
});
EM_ASYNC_JS(void, hostWaitForKeys, (double timeoutMs),
            { await Module.host.waitForKeys(timeoutMs); });
EM_ASYNC_JS(void, hostSleep, (double ms), { await Module.host.sleep(ms); });
EM_JS(void, hostBell, (), { Module.host.bell(); });
// NOLINTEND

namespace console::web {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long work may keep the page from its own turn: keys, painting, the locks' callbacks.
constexpr milliseconds kYieldInterval(16);

}  // namespace

void WebTerminal::attach(Screen& screen) { screen.addObserver(renderer_); }

void WebTerminal::present(const Screen& screen) {
  if (finished_) return;
  const std::string out = renderer_.frame(screen);
  if (!out.empty()) hostWrite(out.data(), static_cast<int>(out.size()));
}

std::size_t WebTerminal::readInput(std::span<std::uint8_t> buffer, milliseconds timeout) {
  const auto now = steady_clock::now();
  // A look during work takes what has come without leaving the page's turn for later, unless
  // the page has waited too long for it.
  if (timeout.count() != 0 || now - lastYield_ >= kYieldInterval) {
    hostWaitForKeys(static_cast<double>(timeout.count()));
    lastYield_ = steady_clock::now();
  }
  return static_cast<std::size_t>(hostTakeKeys(buffer.data(), static_cast<int>(buffer.size())));
}

void WebTerminal::bell() {
  if (!finished_) hostBell();
}

void WebTerminal::pause(milliseconds duration) {
  hostSleep(static_cast<double>(duration.count()));
  lastYield_ = steady_clock::now();
}

void WebTerminal::finish(const Screen& screen) {
  if (finished_) return;
  present(screen);
  // The last screen stays as it is, with nothing below it to make room for: the pen reset and
  // the cursor hidden, where a terminal's farewell would move it below for the shell.
  constexpr std::string_view kEnd = "\x1b[0m\x1b[?25l";
  hostWrite(kEnd.data(), static_cast<int>(kEnd.size()));
  finished_ = true;
}

}  // namespace console::web
