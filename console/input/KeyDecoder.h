#pragma once
// Push parser from terminal input bytes to keys. Understands the ESC [ and ESC O families of
// xterm, VTE, konsole, tmux, screen and the Linux console, modifiers such as ESC [ 1 ; 5 D,
// and UTF-8 text (mapped to CP437; characters outside it are dropped). The replies and reports
// a terminal sends (mouse reports, title and status replies) give no key at all, however they
// are split.

#include <cstdint>
#include <string>
#include <vector>

#include "console/input/Key.h"

namespace console {

class KeyDecoder {
 public:
  // Feeds one byte; appends every key it completes.
  void feed(std::uint8_t byte, std::vector<Key>& keys);
  // No more bytes came for a while: a lone ESC becomes Escape, a cut-off sequence or string is
  // dropped.
  void timeout(std::vector<Key>& keys);
  // True while an escape sequence, a string or a UTF-8 character is incomplete.
  [[nodiscard]] bool pending() const;
  // True when what is pending has begun past a lone ESC (ESC [, ESC O, a string, a UTF-8 lead
  // byte): its rest is on its way, and worth a far longer wait than a lone Esc key is.
  [[nodiscard]] bool sequenceBegun() const;

 private:
  enum class Swallowing { Nothing, String, StringEscape, OldMouseReport };

  // True when `byte` belongs to a string or report being swallowed.
  bool swallow(std::uint8_t byte);

  std::string sequence_;  // bytes of the incomplete sequence, ESC first
  Swallowing swallowing_ = Swallowing::Nothing;
  int reportBytesLeft_ = 0;
  std::string utf8_;  // bytes of an incomplete UTF-8 character
  int utf8Needed_ = 0;
  bool lastWasCr_ = false;  // CR LF is one Enter
};

}  // namespace console
