#pragma once
// Writing to a terminal or pipe, and asking a terminal for its size.

#include <optional>
#include <string_view>

namespace console::posix {

// Writes every byte (retrying after signals and short writes); false when the output is gone.
bool writeAll(int fd, std::string_view bytes);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The terminal's size; none when `fd` cannot tell.
std::optional<WindowSize> windowSize(int fd);

}  // namespace console::posix
