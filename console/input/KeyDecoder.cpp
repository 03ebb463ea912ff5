// Escape sequences follow ECMA-48: ESC [ (CSI) or ESC O (SS3), parameter bytes 0x30-0x3F,
// intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E. The Linux console adds ESC [ [ x
// for F1-F5. A byte that cannot continue a sequence ends it unfinished: the partial sequence
// is dropped and the byte starts afresh, so a stray control key is never lost.
//
// Terminals also send what no key sends: replies to queries (an earlier program's, answered
// late) and reports (mouse clicks with reporting left on). These are swallowed whole: the
// strings OSC (ESC ]), DCS (ESC P), APC (ESC _) and PM (ESC ^) up to BEL or ESC \ (another
// control byte ends them unfinished and is a key), the old mouse report ESC [ M and three
// bytes, and the CSI replies recognised by isReplyOrReport.

#include "console/input/KeyDecoder.h"

#include <array>
#include <optional>

#include "console/base/Cp437.h"

namespace console {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kBel = 7;
constexpr std::uint8_t kCan = 24;  // CAN and SUB cancel a string
constexpr std::uint8_t kSub = 26;
// Keys send short sequences; a longer one is still swallowed, but not stored whole.
constexpr std::size_t kMaxSequence = 32;
constexpr char kTooLong = '\x7f';  // in place of the last stored byte: decodes as Unknown
constexpr int kOldMouseReportBytes = 3;

enum class Step { More, Done, Broken };

bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

Step extendSequence(std::string& sequence, std::uint8_t byte) {
  if (sequence.size() == 1) {
    if (byte != '[' && byte != 'O') {
      return Step::Broken;
    }
    sequence += static_cast<char>(byte);
    return Step::More;
  }
  if (sequence == "\x1b[" && byte == '[') {
    sequence += '[';
    return Step::More;
  }
  if (sequence == "\x1b[[") {
    if (!isFinal(byte)) {
      return Step::Broken;
    }
    sequence += static_cast<char>(byte);
    return Step::Done;
  }
  if (isFinal(byte)) {
    sequence += static_cast<char>(byte);
    return Step::Done;
  }
  if (!isParameterOrIntermediate(byte)) {
    return Step::Broken;
  }
  if (sequence.size() < kMaxSequence) {
    sequence += static_cast<char>(byte);
  } else {
    sequence.back() = kTooLong;
  }
  return Step::More;
}

// ESC and this byte open a string that runs up to its terminator.
bool opensString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^';
}

// The numeric parameters "p0;p1": at most two, each absent (0) or a number (capped).
struct Parameters {
  std::array<int, 2> values{};
  std::size_t count = 0;
};

std::optional<Parameters> parseParameters(std::string_view body) {
  Parameters result;
  if (body.empty()) {
    return result;
  }
  result.count = 1;
  for (char c : body) {
    if (c == ';') {
      if (result.count == result.values.size()) {
        return std::nullopt;
      }
      ++result.count;
    } else if (c >= '0' && c <= '9') {
      int& value = result.values[result.count - 1];
      if (value < 1000) {
        value = value * 10 + (c - '0');
      }
    } else {
      return std::nullopt;  // private markers, sub-parameters, intermediates
    }
  }
  return result;
}

// xterm's modifier parameter is 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
bool hasCtrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

// Ctrl changes only the keys the line editor gives a meaning to; with every other key, and
// with the other modifiers, the plain key is delivered.
KeyCode withCtrl(KeyCode code, bool ctrl) {
  if (!ctrl) {
    return code;
  }
  switch (code) {
    case KeyCode::Left:
      return KeyCode::CtrlLeft;
    case KeyCode::Right:
      return KeyCode::CtrlRight;
    case KeyCode::Home:
      return KeyCode::CtrlHome;
    case KeyCode::End:
      return KeyCode::CtrlEnd;
    default:
      return code;
  }
}

std::optional<KeyCode> letterKey(char final) {
  switch (final) {
    case 'A':
      return KeyCode::Up;
    case 'B':
      return KeyCode::Down;
    case 'C':
      return KeyCode::Right;
    case 'D':
      return KeyCode::Left;
    case 'H':
      return KeyCode::Home;
    case 'F':
      return KeyCode::End;
    case 'P':
      return KeyCode::F1;
    case 'Q':
      return KeyCode::F2;
    case 'R':
      return KeyCode::F3;
    case 'S':
      return KeyCode::F4;
    default:
      return std::nullopt;
  }
}

// ESC [ n ~ (and rxvt's ESC [ n ^ / $ / @).
std::optional<KeyCode> tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return KeyCode::Home;
    case 2:
      return KeyCode::Insert;
    case 3:
      return KeyCode::Delete;
    case 4:
    case 8:
      return KeyCode::End;
    case 5:
      return KeyCode::PageUp;
    case 6:
      return KeyCode::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F6) + number - 17);
    case 23:
      return KeyCode::F11;
    case 24:
      return KeyCode::F12;
    default:
      return std::nullopt;
  }
}

// rxvt's ESC O a-d are the Ctrl arrows; ESC O j-y and ESC O M are the keypad in application
// mode, delivered as the keys printed on it.
std::optional<Key> ss3Extra(char final) {
  static constexpr std::string_view keypad = "*+,-./0123456789";
  switch (final) {
    case 'a':
      return Key::of(KeyCode::Up);
    case 'b':
      return Key::of(KeyCode::Down);
    case 'c':
      return Key::of(KeyCode::CtrlRight);
    case 'd':
      return Key::of(KeyCode::CtrlLeft);
    case 'M':
      return Key::of(KeyCode::Enter);
    default:
      break;
  }
  if (final >= 'j' && final <= 'y') {
    return Key::character(static_cast<std::uint8_t>(keypad[static_cast<std::size_t>(final - 'j')]));
  }
  return std::nullopt;
}

// The CSI sequences that only a terminal sends: those with a private marker (every DEC reply,
// the SGR mouse report), the urxvt mouse report (ESC [ b ; x ; y M), the focus reports
// (ESC [ I, ESC [ O), the device status reply (ESC [ n n), the window reports (ESC [ ... t)
// and the cursor position (ESC [ r ; c R; an emulator may give a negative r). The last has the
// form of a modified F3 (ESC [ 1 ; m R) when the cursor is on row 1 and column m is a modifier
// (2-16): that is taken as the key.
bool isReplyOrReport(const std::string& sequence) {
  if (sequence[1] != '[') {
    return false;
  }
  if (sequence[2] >= '<' && sequence[2] <= '?') {
    return true;
  }
  switch (sequence.back()) {
    case 'M':
    case 'n':
    case 't':
      return true;
    case 'I':
    case 'O':
      return sequence.size() == 3;
    case 'R': {
      if (sequence[2] == '-') return true;  // a row above the screen: only an emulator says so
      const auto parameters =
          parseParameters(std::string_view(sequence).substr(2, sequence.size() - 3));
      if (!parameters || parameters->count != 2) {
        return false;
      }
      const auto& values = parameters->values;
      return !(values[0] == 1 && values[1] >= 2 && values[1] <= 16);
    }
    default:
      return false;
  }
}

// A whole CSI or SS3 sequence: a key, or nothing when it is a reply or a report.
std::optional<Key> decodeSequence(const std::string& sequence) {
  const Key unknown = Key::of(KeyCode::Unknown);
  const char final = sequence.back();
  if (isReplyOrReport(sequence)) {
    return std::nullopt;
  }
  if (sequence.size() == 4 && sequence[2] == '[') {  // Linux console F1-F5
    if (final < 'A' || final > 'E') {
      return unknown;
    }
    return Key::of(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (final - 'A')));
  }
  const bool ss3 = sequence[1] == 'O';
  const auto parameters =
      parseParameters(std::string_view(sequence).substr(2, sequence.size() - 3));
  if (!parameters) {
    return unknown;
  }
  const auto& values = parameters->values;

  if (!ss3 && (final == '~' || final == '^' || final == '$' || final == '@')) {
    if (parameters->count == 0) {
      return unknown;
    }
    const auto code = tildeKey(values[0]);
    if (!code) {
      return unknown;
    }
    const bool ctrl = final == '^' || final == '@' || hasCtrl(values[1]);
    return Key::of(withCtrl(*code, ctrl));
  }
  if (!ss3 && final >= 'a' && final <= 'd') {  // rxvt Shift arrows
    static constexpr std::array<KeyCode, 4> arrows{KeyCode::Up, KeyCode::Down, KeyCode::Right,
                                                   KeyCode::Left};
    return Key::of(arrows[static_cast<std::size_t>(final - 'a')]);
  }
  if (const auto code = letterKey(final)) {
    // ESC [ 1 ; 5 D, and the older one-parameter forms ESC [ 5 D and ESC O 5 D.
    const int modifier = parameters->count == 2 ? values[1] : values[0];
    return Key::of(withCtrl(*code, hasCtrl(modifier)));
  }
  if (ss3 && parameters->count == 0) {
    if (const auto key = ss3Extra(final)) {
      return *key;
    }
  }
  return unknown;
}

// The UTF-8 lead byte's count of continuation bytes; 0 for a byte that cannot lead.
int continuationCount(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return 0;
}

// Rejects overlong forms, surrogates and code points above U+10FFFF at the second byte.
bool continues(const std::string& partial, std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    return false;
  }
  if (partial.size() != 1) {
    return true;
  }
  switch (static_cast<std::uint8_t>(partial[0])) {
    case 0xE0:
      return byte >= 0xA0;
    case 0xED:
      return byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90;
    case 0xF4:
      return byte <= 0x8F;
    default:
      return true;
  }
}

char32_t decodeUtf8(const std::string& bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  char32_t codePoint = lead & (bytes.size() == 2 ? 0x1Fu : bytes.size() == 3 ? 0x0Fu : 0x07u);
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3Fu);
  }
  return codePoint;
}

}  // namespace

bool KeyDecoder::swallow(std::uint8_t byte) {
  switch (swallowing_) {
    case Swallowing::Nothing:
      return false;
    case Swallowing::String:
      if (byte == kBel || byte == kCan || byte == kSub) {
        swallowing_ = Swallowing::Nothing;
      } else if (byte == kEsc) {
        swallowing_ = Swallowing::StringEscape;
      } else if (byte < 32) {
        // No reply holds another control byte: this is a key (Enter, Ctrl-C), and a script's
        // Esc followed by such a letter loses its line only up to the Enter.
        swallowing_ = Swallowing::Nothing;
        return false;
      }
      return true;
    case Swallowing::StringEscape:
      swallowing_ = Swallowing::Nothing;
      if (byte == '\\') {
        return true;
      }
      sequence_.assign(1, static_cast<char>(kEsc));  // not a terminator: a new sequence
      return false;
    case Swallowing::OldMouseReport:
      if (byte < 32) {  // not a report's byte: the report was cut off
        swallowing_ = Swallowing::Nothing;
        return false;
      }
      if (--reportBytesLeft_ == 0) {
        swallowing_ = Swallowing::Nothing;
      }
      return true;
  }
  return false;
}

void KeyDecoder::feed(std::uint8_t byte, std::vector<Key>& keys) {
  const bool afterCr = lastWasCr_;
  lastWasCr_ = false;

  if (swallow(byte)) {
    return;
  }
  if (!sequence_.empty()) {
    switch (extendSequence(sequence_, byte)) {
      case Step::More:
        return;
      case Step::Done:
        if (sequence_ == "\x1b[M") {
          swallowing_ = Swallowing::OldMouseReport;
          reportBytesLeft_ = kOldMouseReportBytes;
        } else if (const auto key = decodeSequence(sequence_)) {
          keys.push_back(*key);
        }
        sequence_.clear();
        return;
      case Step::Broken:
        if (sequence_.size() == 1 && opensString(byte)) {
          swallowing_ = Swallowing::String;
          sequence_.clear();
          return;
        }
        // ESC and a byte that starts no sequence (Alt-x, or a script's Esc key and the next
        // key) is Escape and then that key.
        if (sequence_.size() == 1) {
          keys.push_back(Key::of(KeyCode::Escape));
        }
        sequence_.clear();
        break;
    }
  }

  if (utf8Needed_ > 0) {
    if (continues(utf8_, byte)) {
      utf8_ += static_cast<char>(byte);
      if (--utf8Needed_ == 0) {
        // Characters whose CP437 byte is a control code would pass for control keys.
        const auto cp437 = unicodeToCp437(decodeUtf8(utf8_));
        if (cp437 && *cp437 >= 32) {
          keys.push_back(Key::character(*cp437));
        }
        utf8_.clear();
      }
      return;
    }
    utf8_.clear();  // malformed: the partial character is dropped
    utf8Needed_ = 0;
  }

  if (byte == kEsc) {
    sequence_.assign(1, static_cast<char>(kEsc));
  } else if (byte == kCr) {
    keys.push_back(Key::of(KeyCode::Enter));
    lastWasCr_ = true;
  } else if (byte == kLf) {
    if (!afterCr) {
      keys.push_back(Key::of(KeyCode::Enter));
    }
  } else if (byte == 8 || byte == 127) {
    keys.push_back(Key::of(KeyCode::Backspace));
  } else if (byte == 9) {
    keys.push_back(Key::of(KeyCode::Tab));
  } else if (byte == 0) {
    keys.push_back(Key::of(KeyCode::Unknown));  // Ctrl-Space: a key without a character
  } else if (byte < 128) {
    keys.push_back(Key::character(byte));
  } else if (const int needed = continuationCount(byte); needed > 0) {
    utf8_.assign(1, static_cast<char>(byte));
    utf8Needed_ = needed;
  }
  // Any other byte >= 128 is not UTF-8 and is dropped.
}

void KeyDecoder::timeout(std::vector<Key>& keys) {
  if (sequence_.size() == 1) {
    keys.push_back(Key::of(KeyCode::Escape));
  }
  sequence_.clear();
  swallowing_ = Swallowing::Nothing;
  utf8_.clear();
  utf8Needed_ = 0;
}

bool KeyDecoder::pending() const {
  return !sequence_.empty() || swallowing_ != Swallowing::Nothing || utf8Needed_ > 0;
}

bool KeyDecoder::sequenceBegun() const { return pending() && sequence_.size() != 1; }

}  // namespace console
