/*
 * Switches the console to the program's modes and gives it back on each way out: normal exit,
 * control event, unhandled exception or terminate. The enter functions save the old mode and code
 * page before changing them, and setDisplay and setFarewell prepare the last bytes to write. The
 * ways out meet in restoreConsole, where a flag lets only the first caller do the work. Since a
 * way out may come on another thread, restoring and the farewell's setup hold one mutex.
 */
#include "console/windows/ConsoleModes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>

namespace console::windows {
namespace {

constexpr UINT kUtf8 = 65001;
constexpr std::size_t kFarewellSize = 96;

// One handle's mode as it was, and the code page that goes with its direction.
struct Saved {
  // Null until the handle's mode is taken; restoreConsole and onControlEvent use it to tell
  // whether there is anything to act on.
  ConsoleApi* api = nullptr;
  HANDLE handle = nullptr;
  DWORD mode = 0;
  UINT codePage = 0;
};

Saved keyboard;
Saved display;
ConsoleApi* farewellApi = nullptr;
HANDLE farewellHandle = nullptr;
// A fixed buffer, so that writing the farewell during a crash needs no memory allocated here.
std::array<char, kFarewellSize> farewell{};
std::size_t farewellSize = 0;
// Atomic because onControlEvent reads it without holding the mutex.
std::atomic<bool> restored{false};
bool installed = false;
std::terminate_handler previousTerminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

// Recursive because a crash can strike a thread that already holds the display; its handler then
// locks again in restoreConsole and would otherwise hang.
std::recursive_mutex& displayMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void onTerminate() {
  restoreConsole();
  if (previousTerminate != nullptr) previousTerminate();
  // Reached when there is no previous handler or it returns; a terminate handler must not return.
  std::abort();
}

void atExit() { restoreConsole(); }

}  // namespace

bool enterKeyboardMode(ConsoleApi& api, HANDLE input) {
  const auto mode = api.mode(input);
  if (!mode) return false;
  keyboard = {&api, input, *mode, api.inputCodePage()};
  // For example 0xF7 (the usual flags with insert mode) loses 0x57 and gains window input, 0x08,
  // to become 0xA8; insert mode, 0x20, is kept.
  DWORD raw = *mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                          ENABLE_PROCESSED_INPUT | ENABLE_QUICK_EDIT_MODE |
                                          ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  // Quick-edit is changed only with the extended flags set.
  raw |= ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  api.setMode(input, raw);
  api.setInputCodePage(kUtf8);
  // Arms the restore again; after an earlier way out restoreConsole would otherwise return at
  // once.
  restored.store(false);
  return true;
}

bool enterDisplayMode(ConsoleApi& api, HANDLE output) {
  const auto mode = api.mode(output);
  if (!mode) return false;
  display = {&api, output, *mode, api.outputCodePage()};
  api.setOutputCodePage(kUtf8);
  restored.store(false);
  const DWORD sequences = *mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                          DISABLE_NEWLINE_AUTO_RETURN;
  if (api.setMode(output, sequences)) return true;
  // The console refused the sequences: the old mode is set again but UTF-8 stays. The saved state
  // stays too, so restoreConsole still resets the page.
  api.setMode(output, *mode);
  return false;
}

void setDisplay(HANDLE output) {
  const auto lock = holdDisplay();
  farewellApi = display.api != nullptr ? display.api : &systemConsole();
  farewellHandle = output;
}

void setFarewell(std::string_view bytes) {
  const auto lock = holdDisplay();
  // Bytes beyond 96 are dropped, which could cut a sequence in two, so a farewell has to be short.
  farewellSize = std::min(bytes.size(), kFarewellSize);
  std::copy_n(bytes.begin(), farewellSize, farewell.begin());
}

void installHandlers() {
  // A second run would get onUnhandledException back as its own previous filter, and a crash would
  // then call it without end.
  if (installed) return;
  installed = true;
  SetConsoleCtrlHandler(onControlEvent, TRUE);
  previousFilter = SetUnhandledExceptionFilter(onUnhandledException);
  previousTerminate = std::set_terminate(onTerminate);
  std::atexit(atExit);
}

void restoreConsole() {
  const auto lock = holdDisplay();
  if (restored.exchange(true)) return;
  // The farewell goes first, while the display still understands its sequences; under the old mode
  // they might appear as text.
  if (farewellApi != nullptr && farewellSize > 0) {
    farewellApi->write(farewellHandle, std::string_view(farewell.data(), farewellSize));
  }
  for (const Saved* saved : {&display, &keyboard}) {
    if (saved->api != nullptr) saved->api->setMode(saved->handle, saved->mode);
  }
  if (display.api != nullptr) display.api->setOutputCodePage(display.codePage);
  if (keyboard.api != nullptr) keyboard.api->setInputCodePage(keyboard.codePage);
}

// The caller must keep the returned lock in a variable; dropped at once, it protects nothing.
std::unique_lock<std::recursive_mutex> holdDisplay() {
  return std::unique_lock<std::recursive_mutex>(displayMutex());
}

BOOL WINAPI onControlEvent(DWORD event) {
  const bool breakKey = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  if (breakKey && keyboard.api != nullptr && !restored.load()) {
    KEY_EVENT_RECORD ctrlC{};
    ctrlC.bKeyDown = TRUE;
    ctrlC.wRepeatCount = 1;
    ctrlC.wVirtualKeyCode = 'C';
    ctrlC.uChar.UnicodeChar = 3;
    ctrlC.dwControlKeyState = LEFT_CTRL_PRESSED;
    keyboard.api->type(keyboard.handle, ctrlC);
    return TRUE;  // the program's own Ctrl-C ending follows
  }
  // Must finish before returning, since for a closed window, logoff or shutdown Windows ends the
  // process afterwards.
  restoreConsole();
  return FALSE;  // the next handler, in the end Windows, ends the process
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
  restoreConsole();
  return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Leaves the installed handlers and their predecessors alone, because they stay registered with
// the process.
void forgetForTesting() {
  const auto lock = holdDisplay();
  keyboard = {};
  display = {};
  farewellApi = nullptr;
  farewellHandle = nullptr;
  farewellSize = 0;
  restored.store(false);
}

}  // namespace console::windows
