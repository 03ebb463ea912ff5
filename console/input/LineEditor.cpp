// The text is the entry as typed, the position is 0..text length. A word is a run of
// characters other than the blank: Ctrl-Left goes to the start of the word before the
// position (or within which it stands), Ctrl-Right to the start of the next word, or to the end.

#include "console/input/LineEditor.h"

namespace console {
namespace {

constexpr std::size_t kTabWidth = 8;

bool isBlank(char c) { return c == ' '; }

}  // namespace

LineEditor::Outcome LineEditor::apply(const Key& key) {
  switch (key.code) {
    case KeyCode::Character: {
      if (key.ch < 32) {
        return Outcome::Editing;  // control characters are not typed
      }
      const char c = static_cast<char>(key.ch);
      if (!insert_ && position_ < text_.size()) {
        text_[position_] = c;
      } else {
        if (text_.size() >= kMaxLength) {
          return Outcome::Refused;
        }
        text_.insert(position_, 1, c);
      }
      ++position_;
      return Outcome::Editing;
    }
    case KeyCode::Tab: {
      const std::size_t blanks = kTabWidth - position_ % kTabWidth;
      if (text_.size() + blanks > kMaxLength) {
        return Outcome::Refused;
      }
      text_.insert(position_, blanks, ' ');
      position_ += blanks;
      return Outcome::Editing;
    }
    case KeyCode::Insert:
      insert_ = !insert_;
      return Outcome::Editing;
    case KeyCode::Backspace:
      if (position_ > 0) {
        text_.erase(--position_, 1);
      }
      return Outcome::Editing;
    case KeyCode::Delete:
      if (position_ < text_.size()) {
        text_.erase(position_, 1);
      }
      return Outcome::Editing;
    case KeyCode::Left:
      if (position_ > 0) {
        --position_;
      }
      return Outcome::Editing;
    case KeyCode::Right:
      if (position_ < text_.size()) {
        ++position_;
      }
      return Outcome::Editing;
    case KeyCode::CtrlLeft:
      while (position_ > 0 && isBlank(text_[position_ - 1])) {
        --position_;
      }
      while (position_ > 0 && !isBlank(text_[position_ - 1])) {
        --position_;
      }
      return Outcome::Editing;
    case KeyCode::CtrlRight:
      while (position_ < text_.size() && !isBlank(text_[position_])) {
        ++position_;
      }
      while (position_ < text_.size() && isBlank(text_[position_])) {
        ++position_;
      }
      return Outcome::Editing;
    case KeyCode::Home:
      position_ = 0;
      return Outcome::Editing;
    case KeyCode::End:
      position_ = text_.size();
      return Outcome::Editing;
    case KeyCode::CtrlEnd:
      text_.erase(position_);
      return Outcome::Editing;
    case KeyCode::Escape:
      text_.clear();
      position_ = 0;
      return Outcome::Editing;
    case KeyCode::Enter:
      return Outcome::Done;
    default:
      return Outcome::Editing;  // function keys, Up, Down and the like mean nothing here
  }
}

}  // namespace console
