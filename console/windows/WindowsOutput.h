#pragma once
// Writing to a console, pipe or file, and asking a console for its size. Standard output's
// first failure is kept: the program finishes its work, then reports the loss in its status
// (Windows has no SIGPIPE to end it).

#include <windows.h>

#include <optional>
#include <string_view>

namespace console::windows {

// Writes every byte; false when the output is gone. Once standard output has failed, nothing
// more is written to it.
bool writeAll(HANDLE handle, std::string_view bytes);

// The error that lost standard output (a failed write, or none at start), 0 while none.
[[nodiscard]] DWORD standardOutputLoss();
void loseStandardOutput(DWORD error);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The console window's size; none when `handle` is no console.
std::optional<WindowSize> windowSize(HANDLE handle);

}  // namespace console::windows
