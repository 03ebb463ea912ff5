#pragma once
// Console key events as the bytes a terminal sends for the same keys, so that KeyDecoder reads
// the keyboard of a Windows console by the very rules it reads a terminal's: F10 is ESC [ 2 1 ~,
// the arrows ESC [ A to D (ESC [ 1 ; 5 A with Ctrl), Enter CR, Backspace 8, Ctrl-C byte 3,
// Ctrl-Z byte 26 (an ordinary key: there is no job control), characters in UTF-8.

#include <windows.h>

#include <string>

namespace console::windows {

class KeyEvents {
 public:
  // Appends the bytes of `event` (nothing for a key release or a key with no terminal bytes).
  void translate(const KEY_EVENT_RECORD& event, std::string& bytes);

 private:
  void appendCharacter(char16_t unit, std::string& bytes);

  char16_t highSurrogate_ = 0;  // the first half of a character beyond the 16-bit range
};

}  // namespace console::windows
