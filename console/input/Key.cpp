#include "console/input/Key.h"

namespace console {

std::uint8_t Key::characterCode() const {
  switch (code) {
    case KeyCode::Character:
      return ch;
    case KeyCode::Enter:
      return 13;
    case KeyCode::Tab:
      return 9;
    case KeyCode::Backspace:
      return 8;
    case KeyCode::Escape:
      return 27;
    default:
      return 0;  // cursor and function keys have no character
  }
}

}  // namespace console
