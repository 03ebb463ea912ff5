#pragma once
// The echo of a prompted entry on the screen. Each character keeps the cell it was first
// written to, followed through scrolls (rows 1-24 move up, row 25 stays), so that editing
// rewrites the entry in place and only a character beyond the entry's longest extent can make
// the screen wrap or scroll.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen/Screen.h"

namespace console {

class EntryEcho {
 public:
  // The entry starts at the cursor (pending wrap included).
  explicit EntryEcho(Screen& screen);

  // Shows `text`, blanking what a longer earlier text left, with the cursor at `position`.
  void show(const std::string& text, std::size_t position);
  // The cursor just after the text.
  void moveToEnd();

 private:
  struct Place {
    int row;
    int column;
    std::uint64_t scrolls;  // the screen's scroll count when the place was taken
  };

  [[nodiscard]] Place now(const Place& place) const;
  void moveAfter(std::size_t characters);

  Screen& screen_;
  Place start_;
  std::vector<Place> cells_;  // one per character position written so far
  std::size_t length_ = 0;
};

}  // namespace console
