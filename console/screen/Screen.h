#pragma once
// The 25x80 text screen: every print rule of the suite, pure, with no I/O.
//
// Rows and columns count from 1. Each cell holds one code page 437 byte and a colour pair.
// The cursor column runs 1-81; column 81 is the pending-wrap state entered by writing into
// column 80 (the next character first takes a new line). A new line scrolls rows 1-24 only:
// row 25 can be written after locate() but never scrolls, and a new line never moves onto it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollRows = 24;  // the scroll window is rows 1 to kScrollRows

struct Colors {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(Colors, Colors) = default;
};
inline constexpr Colors kNormal{7, 0};
inline constexpr Colors kMarked{0, 7};

struct Cell {
  std::uint8_t ch = ' ';
  Colors colors = kNormal;
  friend bool operator==(const Cell&, const Cell&) = default;
};
using Row = std::array<Cell, kColumns>;

enum class PrintEnd { Stay, NewLine };

// A place on the screen, by row and column.
struct ScreenPosition {
  int row = 1;
  int column = 1;
};

class Screen;

// Told of what leaves the screen, for a transcript of everything a user saw and for a real
// terminal's scrollback.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void rowScrolledOff(const Row& row) = 0;
  virtual void aboutToClear(const Screen& screen) = 0;
};

class Screen {
 public:
  Screen();

  void clear();
  void setColors(Colors colors) { colors_ = colors; }
  [[nodiscard]] Colors colors() const { return colors_; }

  // Moves the cursor and ends a pending wrap; false (and no move) when out of range.
  [[nodiscard]] bool locate(int row, int column);
  // Puts the cursor back where it was, pending wrap (column 81) included.
  void setCursor(int row, int column);
  void putChar(std::uint8_t ch);
  void newLine();
  void printText(std::string_view text, PrintEnd end);
  void printNumber(std::int16_t value, PrintEnd end);
  void tabTo(int column);

  [[nodiscard]] int cursorRow() const { return row_; }
  [[nodiscard]] int cursorColumn() const { return column_; }  // 81 while a wrap is pending
  [[nodiscard]] const Cell& cell(int row, int column) const { return at(row)[column - 1]; }
  [[nodiscard]] const Row& row(int row) const { return at(row); }
  // The row's bytes, trailing blanks included (80 characters).
  [[nodiscard]] std::string rowText(int row) const;

  // Scrolls of rows 1-24 so far: an entry's echo follows its cells up the screen by it.
  [[nodiscard]] std::uint64_t scrollCount() const { return scrollCount_; }

  // Every observer hears of each row that leaves and each screen cleared, in the order added:
  // the live screen and the transcript of a run with standard output redirected both do.
  void addObserver(ScreenObserver& observer) { observers_.push_back(&observer); }
  void removeObservers() { observers_.clear(); }

 private:
  void scrollUp();
  [[nodiscard]] const Row& at(int row) const { return rows_[order_[row - 1]]; }
  Row& at(int row) { return rows_[order_[row - 1]]; }

  // Row r of the screen is rows_[order_[r - 1]]: a scroll turns the order, not the cells.
  std::array<Row, kRows> rows_{};
  std::array<std::uint8_t, kRows> order_{};
  int row_ = 1;
  int column_ = 1;
  Colors colors_ = kNormal;
  std::uint64_t scrollCount_ = 0;
  std::vector<ScreenObserver*> observers_;
};

}  // namespace console
