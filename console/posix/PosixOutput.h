#pragma once
// Writing to a terminal, pipe or file, and asking a terminal for its size. Standard output's
// first failure is kept: the program finishes its work, then reports the loss in its status.

#include <optional>
#include <string_view>

namespace console::posix {

// Writes every byte (retrying after signals and short writes); false when the output is gone.
// Once standard output has failed, nothing more is written to it.
bool writeAll(int fd, std::string_view bytes);

// The error that lost standard output (a failed write, or no descriptor at start), 0 while none.
[[nodiscard]] int standardOutputLoss();
void loseStandardOutput(int error);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The terminal's size; none when `fd` cannot tell.
std::optional<WindowSize> windowSize(int fd);

}  // namespace console::posix
