#include "console/Transcript.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "console/Cp437.h"

namespace console {

void appendRowUtf8(std::string& out, const Row& row) {
  std::size_t kept = row.size();  // the length up to the last visible glyph
  while (kept > 0 && showsBlank(row[kept - 1].ch)) {
    --kept;
  }
  std::array<std::uint8_t, kColumns> bytes{};
  for (std::size_t i = 0; i < kept; ++i) {
    bytes[i] = row[i].ch;
  }
  appendCp437AsUtf8(out, std::span<const std::uint8_t>(bytes).first(kept));
}

std::string rowToUtf8(const Row& row) {
  std::string text;
  appendRowUtf8(text, row);
  return text;
}

void Transcript::rowScrolledOff(const Row& row) {
  appendRowUtf8(text_, row);
  text_ += '\n';
}

void Transcript::appendScreen(const Screen& screen) {
  std::string lines;
  for (int row = 1; row <= kRows; ++row) {
    const std::string line = rowToUtf8(screen.row(row));
    if (!line.empty()) {
      text_ += lines;  // the empty rows before this one
      lines.clear();
      text_ += line;
      text_ += '\n';
    } else {
      lines += '\n';
    }
  }
}

std::string Transcript::takeText() { return std::exchange(text_, {}); }

}  // namespace console
