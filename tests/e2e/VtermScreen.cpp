/*
 * Turns a program's terminal output into a grid that tests can question, with libvterm doing the
 * emulation. Bytes go in through feed(); the library updates its screen and calls back into the
 * object for scrolled-off lines, bells, the cursor and the alternate screen. The readers then
 * fetch cells from the library on demand and build rows and whole-screen text from them. Replies
 * to the program's requests pile up inside the library until takeReplies() drains them.
 */
#include "VtermScreen.h"

#include <vterm.h>

#include <array>
#include <stdexcept>

#include "console/base/Cp437.h"

namespace e2e {
namespace {

// A cell holds a base character plus combining marks, ended by a zero. A cell never written to
// gives one blank, so the columns after it keep their place.
std::string cellText(const VTermScreenCell& cell) {
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    console::appendUtf8(text, static_cast<char32_t>(cell.chars[i]));
  }
  return text.empty() ? " " : text;
}

int colorIndex(const VTermColor& color, int defaultIndex) {
  // The default flags sit beside the colour's type, so they are tested before the type.
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return defaultIndex;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return defaultIndex;  // direct RGB colours do not occur in these tests
}

CellView cellView(const VTermScreenCell& cell) {
  CellView view;
  view.text = cellText(cell);
  view.foreground = colorIndex(cell.fg, kDefaultForeground);
  view.background = colorIndex(cell.bg, kDefaultBackground);
  // Swapped after the defaults have become numbers: reversed default text reports
  // kDefaultBackground as its foreground and the other way round.
  if (cell.attrs.reverse) std::swap(view.foreground, view.background);
  view.bold = cell.attrs.bold != 0;
  return view;
}

std::string trimRight(std::string text) {
  // On an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

// The history in the library's own cells, needed to hand lines back in popLine. It grows and
// shrinks in step with scrollback_ and scrollbackCells_.
struct VtermScreen::RawLines {
  std::vector<std::vector<VTermScreenCell>> lines;
};

struct VtermCallbacks {
  static int moveCursor(VTermPos, VTermPos, int visible, void* user) {
    static_cast<VtermScreen*>(user)->cursorVisible_ = visible != 0;
    return 1;
  }
  static int termProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
    // Only ever set, so it still tells of the alternate screen after the program has left it.
    if (prop == VTERM_PROP_ALTSCREEN && value->boolean != 0) self->usedAlternateScreen_ = true;
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<VtermScreen*>(user)->bells_;
    return 1;
  }
  static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    self->rawScrollback_->lines.emplace_back(cells, cells + columns);
    self->scrollback_.push_back(self->lineText(cells, columns));
    std::vector<CellView> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
      row.push_back(cellView(cells[i]));
    }
    self->scrollbackCells_.push_back(std::move(row));
    return 1;
  }
  // A window that grows takes its newest history lines back onto the screen, as xterm does.
  static int popLine(int columns, VTermScreenCell* cells, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    auto& raw = self->rawScrollback_->lines;
    if (raw.empty()) return 0;
    const std::vector<VTermScreenCell>& line = raw.back();
    for (int i = 0; i < columns; ++i) {
      cells[i] = static_cast<std::size_t>(i) < line.size() ? line[static_cast<std::size_t>(i)]
                                                           : VTermScreenCell{};
    }
    // `line` refers into `raw`, so its entry goes only after the copy. All three histories lose
    // their newest line together.
    raw.pop_back();
    self->scrollback_.pop_back();
    self->scrollbackCells_.pop_back();
    return 1;
  }
};

namespace {

// The library keeps a pointer to this table, so it has to outlive every screen.
const VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = VtermCallbacks::moveCursor,
    .settermprop = VtermCallbacks::termProp,
    .bell = VtermCallbacks::bell,
    .resize = nullptr,
    .sb_pushline = VtermCallbacks::pushLine,
    .sb_popline = VtermCallbacks::popLine,
};

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : vt_(vterm_new(rows, columns)),
      rows_(rows),
      columns_(columns),
      rawScrollback_(std::make_unique<RawLines>()) {
  if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The library keeps `this` for the callbacks, so the object must stay at its address.
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Without this the library ignores a switch to the alternate screen and termProp never hears of
  // it.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

std::string VtermScreen::takeReplies() {
  std::string replies;
  std::array<char, 256> buffer{};
  // Reads in pieces until nothing is left: 600 waiting bytes come as 256, 256 and 88.
  for (std::size_t count = 0; (count = vterm_output_read(vt_, buffer.data(), buffer.size())) > 0;) {
    replies.append(buffer.data(), count);
  }
  return replies;
}

void VtermScreen::feed(std::string_view bytes) {
  // The parser keeps its state between calls, so an escape sequence or UTF-8 character may be
  // split over two feeds.
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

CellView VtermScreen::cell(int row, int column) const {
  VTermScreenCell cell{};
  // Callers count from 1, the library from 0: cell(5, 10) reads row 4, column 9.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cellView(cell);
}

// `cells` must point to at least `count` VTermScreenCell values.
std::string VtermScreen::lineText(const void* cells, int count) const {
  const auto* row = static_cast<const VTermScreenCell*>(cells);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += cellText(row[i]);
  }
  return trimRight(text);
}

std::string VtermScreen::fullRowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    text += cell(row, column).text;
  }
  return text;
}

std::string VtermScreen::historyAndText() const {
  std::string history;
  for (const std::string& row : scrollback_) {
    history += row + "\n";
  }
  return history + text() + "\n";
}

std::string VtermScreen::rowText(int row) const { return trimRight(fullRowText(row)); }

// Blank rows wait in `pending` until a later row has text, so those at the bottom are dropped:
// rows "A", "", "B", "" give "A\n\nB".
std::string VtermScreen::text() const {
  std::string all;
  std::string pending;
  for (int row = 1; row <= rows_; ++row) {
    const std::string line = rowText(row);
    pending += line;
    if (!line.empty()) {
      all += pending;
      pending.clear();
    }
    pending += '\n';
  }
  return all;
}

int VtermScreen::count(std::string_view text) const {
  const std::string screen = this->text();
  int found = 0;
  // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
  for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
    ++found;
  }
  return found;
}

bool VtermScreen::contains(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    // Searches the untrimmed row, so trailing blanks can match, but text that wraps onto the next
    // row is not found.
    if (fullRowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

CursorView VtermScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return CursorView{pos.row + 1, pos.col + 1, cursorVisible_};
}

}  // namespace e2e

namespace e2e {

// Looks at the pen, the attributes the next character would get, not at any cell on the screen.
// Bold and other attributes do not count.
bool VtermScreen::penIsDefault() const {
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue foreground{}, background{}, reverse{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
  return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
         VTERM_COLOR_IS_DEFAULT_BG(&background.color) && reverse.boolean == 0;
}

}  // namespace e2e
