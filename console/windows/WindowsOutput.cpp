/*
 * Writes bytes to a handle in as many WriteFile calls as it takes, keeping the first standard
 * output error for the whole process, and measures a console's window.
 */
#include "console/windows/WindowsOutput.h"

namespace console::windows {
namespace {

DWORD outputLoss = 0;

bool isStandardOutput(HANDLE handle) { return handle == GetStdHandle(STD_OUTPUT_HANDLE); }

}  // namespace

DWORD standardOutputLoss() { return outputLoss; }

void loseStandardOutput(DWORD error) {
  if (outputLoss == 0) outputLoss = error;
}

bool writeAll(HANDLE handle, std::string_view bytes) {
  const bool standardOutput = isStandardOutput(handle);
  if (standardOutput && outputLoss != 0) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    const bool wrote =
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    // Success with zero bytes written would repeat the loop forever, so it counts as a failure; no
    // error code comes with it, hence ERROR_WRITE_FAULT.
    if (!wrote || written == 0) {
      if (standardOutput) loseStandardOutput(wrote ? ERROR_WRITE_FAULT : GetLastError());
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

std::optional<WindowSize> windowSize(HANDLE handle) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(handle, &info) == 0) return std::nullopt;
  // Both edges are inclusive: Top 0 and Bottom 24 make 25 rows.
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (rows <= 0 || columns <= 0) return std::nullopt;
  return WindowSize{rows, columns};
}

}  // namespace console::windows
