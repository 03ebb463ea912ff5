#pragma once
// What a user would have seen, as plain UTF-8 lines, for when standard output is not a
// terminal: every row that scrolls off the top, every screen just before it is cleared, and
// the last screen. Lines lose their trailing blanks and a screen its trailing empty rows;
// colours are not kept.
//
// For a terminal that only shows text as it comes (no cursor placement), the rows up to the
// cursor can be written before each wait, so that a question is seen before it is answered;
// a row written so is not written again unless it changes.

#include <array>
#include <optional>
#include <string>

#include "console/screen/Screen.h"

namespace console {

class Transcript : public ScreenObserver {
 public:
  void rowScrolledOff(const Row& row) override;
  void aboutToClear(const Screen& screen) override { appendScreen(screen); }
  // The screen's rows up to the last one with text.
  void appendScreen(const Screen& screen);
  // The screen's rows up to the cursor's, those not written as they are now.
  void appendUpToCursor(const Screen& screen);
  // The text gathered since the last call.
  [[nodiscard]] std::string takeText();
  [[nodiscard]] std::size_t pendingSize() const { return text_.size(); }

 private:
  void appendRow(const Row& row, int screenRow);
  std::optional<Row>& writtenAt(int screenRow);

  std::string text_;
  // What was written of each row of the screen, while it has not changed place. Rows 1 to 24
  // are a ring starting at `scrollTop_`, so a scroll turns it instead of moving 23 rows.
  std::array<std::optional<Row>, kRows> written_{};
  int scrollTop_ = 0;
};

// A row as UTF-8 text without its trailing blanks.
std::string rowToUtf8(const Row& row);
// The last row with a visible glyph, 0 when the screen shows no text.
int lastRowWithText(const Screen& screen);
// The same row appended to `out`, for callers that build one long text.
void appendRowUtf8(std::string& out, const Row& row);

}  // namespace console
