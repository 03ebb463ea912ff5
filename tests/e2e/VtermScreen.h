#pragma once
// A terminal emulator (libvterm) fed with a program's output: what a user would see, cell by
// cell. UTF-8 input, alternate screen enabled (so a program that switches to it shows it),
// colours as the eye sees them (reverse video already applied). What the terminal answers (a
// cursor position report) waits in takeReplies() for the harness to send to the program.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

// Palette indices 0-15, or the terminal's own default colours.
inline constexpr int kDefaultForeground = -1;
inline constexpr int kDefaultBackground = -2;

struct CellView {
  std::string text;  // UTF-8; a blank for an empty cell
  int foreground = kDefaultForeground;
  int background = kDefaultBackground;
  bool bold = false;
};

struct CursorView {
  int row = 1;  // from 1
  int column = 1;
  bool visible = true;
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  // The terminal's answers to what it was fed since the last call.
  [[nodiscard]] std::string takeReplies();
  void resize(int rows, int columns);

  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }
  // Rows and columns count from 1.
  [[nodiscard]] CellView cell(int row, int column) const;
  // A row as UTF-8 without trailing blanks.
  [[nodiscard]] std::string rowText(int row) const;
  // Every row, joined by new lines, trailing empty rows dropped.
  [[nodiscard]] std::string text() const;
  // Whether a row holds `text`, trailing blanks included.
  [[nodiscard]] bool contains(std::string_view text) const;
  // How often `text` is on the screen.
  [[nodiscard]] int count(std::string_view text) const;
  [[nodiscard]] CursorView cursor() const;
  // The pen is back at the terminal's defaults (no colour, no reverse video).
  [[nodiscard]] bool penIsDefault() const;
  // Whether the alternate screen was ever switched on.
  [[nodiscard]] bool usedAlternateScreen() const { return usedAlternateScreen_; }
  [[nodiscard]] int bells() const { return bells_; }
  // Rows pushed off the top of the whole terminal, oldest first; a window that grows takes the
  // newest back onto its screen, as xterm does.
  [[nodiscard]] const std::vector<std::string>& scrollback() const { return scrollback_; }
  // The scrollback and then the screen, one line per row, as a transcript has them.
  [[nodiscard]] std::string historyAndText() const;
  // The same rows cell by cell, colours included.
  [[nodiscard]] const std::vector<std::vector<CellView>>& scrollbackCells() const {
    return scrollbackCells_;
  }

 private:
  friend struct VtermCallbacks;
  [[nodiscard]] std::string lineText(const void* cells, int count) const;
  [[nodiscard]] std::string fullRowText(int row) const;

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  bool usedAlternateScreen_ = false;
  int bells_ = 0;
  std::vector<std::string> scrollback_;
  std::vector<std::vector<CellView>> scrollbackCells_;
  struct RawLines;  // the scrollback as libvterm's cells, for the lines taken back
  std::unique_ptr<RawLines> rawScrollback_;
};

}  // namespace e2e
