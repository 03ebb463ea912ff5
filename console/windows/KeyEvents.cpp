#include "console/windows/KeyEvents.h"

#include <algorithm>
#include <string_view>

#include "console/base/Cp437.h"

namespace console::windows {
namespace {

// The xterm bytes of a key without a character; empty for any other key. `ctrl` adds the
// modifier parameter 5, as xterm does.
std::string keySequence(WORD virtualKey, bool ctrl) {
  // ESC [ final, or ESC [ 1 ; 5 final with Ctrl.
  const auto letter = [ctrl](char final) {
    return std::string(ctrl ? "\x1b[1;5" : "\x1b[") + final;
  };
  // ESC O final, or ESC [ 1 ; 5 final with Ctrl.
  const auto ss3 = [ctrl](char final) { return std::string(ctrl ? "\x1b[1;5" : "\x1bO") + final; };
  // ESC [ n ~, or ESC [ n ; 5 ~ with Ctrl.
  const auto tilde = [ctrl](std::string_view number) {
    return "\x1b[" + std::string(number) + (ctrl ? ";5~" : "~");
  };
  switch (virtualKey) {
    case VK_UP:
      return letter('A');
    case VK_DOWN:
      return letter('B');
    case VK_RIGHT:
      return letter('C');
    case VK_LEFT:
      return letter('D');
    case VK_HOME:
      return letter('H');
    case VK_END:
      return letter('F');
    case VK_INSERT:
      return tilde("2");
    case VK_DELETE:
      return tilde("3");
    case VK_PRIOR:
      return tilde("5");
    case VK_NEXT:
      return tilde("6");
    case VK_F1:
      return ss3('P');
    case VK_F2:
      return ss3('Q');
    case VK_F3:
      return ss3('R');
    case VK_F4:
      return ss3('S');
    case VK_F5:
      return tilde("15");
    case VK_F6:
      return tilde("17");
    case VK_F7:
      return tilde("18");
    case VK_F8:
      return tilde("19");
    case VK_F9:
      return tilde("20");
    case VK_F10:
      return tilde("21");
    case VK_F11:
      return tilde("23");
    case VK_F12:
      return tilde("24");
    default:
      return {};
  }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void KeyEvents::appendCharacter(char16_t unit, std::string& bytes) {
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return;
  }
  if (isLowSurrogate(unit)) {
    if (highSurrogate_ != 0) {
      appendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
                            (static_cast<char32_t>(unit) - 0xDC00));
    }
    highSurrogate_ = 0;
    return;
  }
  highSurrogate_ = 0;
  appendUtf8(bytes, unit);
}

void KeyEvents::translate(const KEY_EVENT_RECORD& event, std::string& bytes) {
  const auto unit = static_cast<char16_t>(event.uChar.UnicodeChar);
  // A character typed as Alt and digits on the keypad arrives with the release of Alt.
  const bool altCode = event.bKeyDown == 0 && event.wVirtualKeyCode == VK_MENU && unit != 0;
  if (event.bKeyDown == 0 && !altCode) return;
  const bool ctrl = (event.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  std::string one = unit == 0 ? keySequence(event.wVirtualKeyCode, ctrl) : std::string();
  if (unit != 0) appendCharacter(unit, one);
  for (WORD repeat = 0; repeat < (altCode ? 1 : std::max<WORD>(event.wRepeatCount, 1)); ++repeat) {
    bytes += one;
  }
}

}  // namespace console::windows
