#pragma once
// One key press as the console sees it: a character key, or a key without a character.

#include <cstdint>

namespace console {

enum class KeyCode : std::uint8_t {
  Character,  // `ch` holds the CP437 byte (Ctrl-C arrives as character 3)
  Enter,
  Tab,
  Backspace,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  CtrlLeft,
  CtrlRight,
  CtrlHome,
  CtrlEnd,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Unknown,  // a recognised but unused sequence, swallowed whole
};

struct Key {
  KeyCode code = KeyCode::Unknown;
  std::uint8_t ch = 0;

  static constexpr Key character(std::uint8_t c) { return {KeyCode::Character, c}; }
  static constexpr Key of(KeyCode code) { return {code, 0}; }
  friend bool operator==(const Key&, const Key&) = default;

  // What Console::readKey returns: the character, the control code of Enter (13), Tab (9),
  // Backspace (8) and Esc (27), and 0 for keys without a character.
  [[nodiscard]] std::uint8_t characterCode() const;
};

inline constexpr std::uint8_t kCtrlC = 3;

}  // namespace console
