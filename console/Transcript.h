#pragma once
// What a user would have seen, as plain UTF-8 lines, for when standard output is not a
// terminal: every row that scrolls off the top, every screen just before it is cleared, and
// the last screen. Lines lose their trailing blanks and a screen its trailing empty rows;
// colours are not kept.

#include <string>

#include "console/Screen.h"

namespace console {

class Transcript : public ScreenObserver {
 public:
  void rowScrolledOff(const Row& row) override;
  void aboutToClear(const Screen& screen) override { appendScreen(screen); }
  // The screen's rows up to the last one with text.
  void appendScreen(const Screen& screen);
  // The text gathered since the last call.
  [[nodiscard]] std::string takeText();
  [[nodiscard]] std::size_t pendingSize() const { return text_.size(); }

 private:
  std::string text_;
};

// A row as UTF-8 text without its trailing blanks.
std::string rowToUtf8(const Row& row);
void appendRowUtf8(std::string& out, const Row& row);

}  // namespace console
