#include "console/windows/WindowsTerminal.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "console/platform/LiveTranscriptTerminal.h"
#include "console/platform/TranscriptTerminal.h"
#include "console/windows/ConsoleApi.h"
#include "console/windows/ConsoleModes.h"
#include "console/windows/WindowsInput.h"
#include "console/windows/WindowsScreenTerminal.h"
#include "console/windows/WindowsTranscriptStreams.h"

namespace console::windows {
namespace {

// Standard input, read for the whole run by whichever terminal is chosen.
WindowsInput& standardInput(bool console) {
  static WindowsInput input(GetStdHandle(STD_INPUT_HANDLE), console);
  return input;
}

// The console the keyboard belongs to, for the live screen when standard output is elsewhere;
// none when it cannot be opened. It stays open for the whole run.
HANDLE openConsoleOutput() {
  const HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  return output == INVALID_HANDLE_VALUE ? nullptr : output;
}

void sayScreenRefused(std::string_view programName) {
  std::fprintf(stderr, "%.*s: this console cannot show the screen; plain text follows\n",
               static_cast<int>(programName.size()), programName.data());
}

}  // namespace

std::unique_ptr<Terminal> makeTerminal(std::string_view programName) {
  windows::installHandlers();
  windows::ConsoleApi& api = windows::systemConsole();
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool keyboard = windows::enterKeyboardMode(api, in);
  WindowsInput& input = standardInput(keyboard);
  if (api.mode(out)) {
    if (windows::enterDisplayMode(api, out)) {
      windows::setDisplay(out);
      return std::make_unique<windows::WindowsScreenTerminal>(input, out);
    }
    sayScreenRefused(programName);
    return std::make_unique<TranscriptTerminal>(
        std::make_unique<windows::WindowsTranscriptStreams>(input, out), keyboard);
  }
  if (keyboard) {
    if (const HANDLE display = openConsoleOutput(); display != nullptr) {
      if (windows::enterDisplayMode(api, display)) {
        windows::setDisplay(display);
        auto live = std::make_unique<windows::WindowsScreenTerminal>(input, display);
        auto transcript = std::make_unique<TranscriptTerminal>(
            std::make_unique<windows::WindowsTranscriptStreams>(input, out));
        return std::make_unique<LiveTranscriptTerminal>(std::move(live), std::move(transcript));
      }
      CloseHandle(display);
    }
  }
  if (keyboard) {
    // Someone types, and neither the questions nor the keys show: this one line says why, and
    // that typing still works.
    std::fprintf(stderr, "%.*s: no terminal to draw on: the answers are read without echo\n",
                 static_cast<int>(programName.size()), programName.data());
  }
  return std::make_unique<TranscriptTerminal>(
      std::make_unique<windows::WindowsTranscriptStreams>(input, out));
}

}  // namespace console::windows
