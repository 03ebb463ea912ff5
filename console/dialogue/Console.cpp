#include "console/dialogue/Console.h"

#include <array>

#include "console/base/NumberText.h"
#include "console/input/EntryEcho.h"
#include "console/input/LineEditor.h"

namespace console {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// pollHotKey is a counter test; the clock is read once per this many check points.
constexpr int kChecksPerClockRead = 1024;
constexpr auto kInputInterval = milliseconds(2);
constexpr auto kFrameInterval = milliseconds(16);
// A lone Esc is told from the start of a key's sequence by a short silence; once a sequence
// has begun, its rest is waited for long enough for a slow or jittery link.
constexpr auto kEscapeTimeout = milliseconds(30);
constexpr auto kSequenceTimeout = milliseconds(500);
constexpr auto kFatalPause = milliseconds(300);
// A paste into a full entry refuses thousands of keys in a moment: a bell for each would ring
// on for seconds after the paste.
constexpr auto kRefusalBellInterval = milliseconds(100);

}  // namespace

Console::Console(Terminal& terminal, FileSystem& files, std::string programName)
    : terminal_(terminal), files_(files), programName_(std::move(programName)) {
  terminal_.attach(screen_);
  if (terminal_.isInteractive()) frameDueAtScroll_ = kScrollRows;
}

void Console::presentFrame() {
  terminal_.present(screen_);
  if (frameDueAtScroll_ != kNoFrameDue) frameDueAtScroll_ = screen_.scrollCount() + kScrollRows;
}

// ---- Screen ----

void Console::clearScreen() {
  screen_.clear();
  pollHotKey();
}

void Console::setColor(int foreground, int background) {
  if (foreground < 0 || foreground > 15 || background < 0 || background > 7) {
    fatalError(ErrorCode::IllegalFunctionCall);
  }
  screen_.setColors(
      Colors{static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)});
  pollHotKey();
}

void Console::locate(int row, int column, FailPlace where) {
  if (!screen_.locate(row, column)) {
    fatalError(ErrorCode::IllegalFunctionCall, where);
  }
  pollHotKey();
}

void Console::locate(int column, FailPlace where) { locate(screen_.cursorRow(), column, where); }

void Console::printText(std::string_view text, PrintEnd end) {
  screen_.printText(text, end);
  pollHotKey();
}

void Console::printNumber(std::int16_t value, PrintEnd end) {
  screen_.printNumber(value, end);
  pollHotKey();
}

void Console::tabTo(int column) {
  screen_.tabTo(column);
  pollHotKey();
}

void Console::beep() {
  terminal_.bell();
  pollHotKey();
}

void Console::refresh() { presentFrame(); }

void Console::pause(milliseconds duration) {
  presentFrame();
  terminal_.pause(duration);
  pollHotKey();
}

void Console::watchKeyboard(milliseconds timeout) {
  readAvailableInput(timeout);
  if (inputEnded_) {
    terminal_.pause(timeout);  // no key can come: a plain wait, not a busy one
  }
  if (breakRequested_ && !ending_) {
    breakEnding();
  }
}

// ---- Check points and input ----

void Console::checkPoint() {
  const bool everyCheck = terminal_.readsInputOnEveryCheck();
  checkBudget_ = everyCheck ? 1 : kChecksPerClockRead;
  if (everyCheck) {
    readAvailableInput(milliseconds(0));
  } else {
    auto now = Clock::now();
    if (now >= nextFrame_ || screen_.scrollCount() >= frameDueAtScroll_) {
      presentFrame();  // may wait long for a terminal that lags: the keys are read next
      now = Clock::now();
      nextFrame_ = now + kFrameInterval;
      nextInputCheck_ = now;
    }
    if (now >= nextInputCheck_) {
      readAvailableInput(milliseconds(0));
      nextInputCheck_ = now + kInputInterval;
    }
  }
  if (breakRequested_ && !ending_) {
    breakEnding();
  }
  if (hotKey_.fire()) {
    throw HotKeyPressed{};
  }
}

void Console::readAvailableInput(milliseconds timeout) {
  std::array<std::uint8_t, 512> buffer{};
  std::size_t count = 0;
  try {
    count = terminal_.readInput(buffer, timeout);
  } catch (const InputEnded&) {
    inputEnded_ = true;
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    decoder_.feed(buffer[i], decoded_);
  }
  if (count == 0 && timeout.count() > 0 && decoder_.pending()) {
    decoder_.timeout(decoded_);  // a lone Esc
  }
  for (const Key& key : decoded_) {
    takeKey(key);
  }
  decoded_.clear();
}

void Console::takeKey(const Key& key) {
  if (key.code == KeyCode::F10 && hotKey_.press()) {
    return;  // taken by the console at once: never an entry's key, never flushed
  }
  if (key.code == KeyCode::Character && key.ch == kCtrlC && !ending_) {
    // Breaks at the next check point, or in its turn when an entry reaches it.
    breakRequested_ = true;
  }
  typeAhead_.push_back(key);
}

Key Console::waitKey() {
  for (;;) {
    if (!typeAhead_.empty()) {
      const Key key = typeAhead_.front();
      typeAhead_.pop_front();
      // A script of keys may be read before the hot key was armed: its F10 is pressed when
      // its turn comes, as a typed one would be.
      if (key.code == KeyCode::F10 && !terminal_.discardsTypeAhead() && hotKey_.press()) {
        continue;
      }
      if (key.code == KeyCode::Character && key.ch == kCtrlC && !ending_) {
        breakEnding();
      }
      return key;
    }
    if (breakRequested_ && !ending_) {
      breakEnding();  // Ctrl-C pressed during work and flushed
    }
    if (inputEnded_) {
      if (decoder_.pending()) {
        decoder_.timeout(decoded_);
        for (const Key& key : decoded_) {
          takeKey(key);
        }
        decoded_.clear();
        continue;
      }
      throw InputEnded{};
    }
    presentFrame();  // frames go out when the program waits
    const auto patience = decoder_.sequenceBegun() ? kSequenceTimeout : kEscapeTimeout;
    readAvailableInput(decoder_.pending() ? patience : milliseconds(-1));
  }
}

void Console::setHotKey() { hotKey_.arm(); }

Key Console::waitSingleKey() {
  terminal_.parkCursor(true);
  struct Unpark {
    Terminal& terminal;
    ~Unpark() { terminal.parkCursor(false); }
  } unpark{terminal_};
  return waitKey();
}

std::uint8_t Console::readKey() {
  const std::uint8_t ch = waitSingleKey().characterCode();
  pollHotKey();
  return ch;
}

void Console::flushTypeAhead() {
  readAvailableInput(milliseconds(0));
  if (terminal_.discardsTypeAhead()) {
    typeAhead_.clear();
  }
  pollHotKey();
}

// ---- Prompted entries ----

std::string Console::readEntry() {
  LineEditor editor;
  EntryEcho echo(screen_);
  entryEcho_ = &echo;
  struct Forget {
    EntryEcho*& echo;
    ~Forget() { echo = nullptr; }
  } forget{entryEcho_};
  for (;;) {
    const Key key = waitKey();
    const auto outcome = editor.apply(key);
    if (outcome == LineEditor::Outcome::Refused) {
      ringForRefusedKey();
      continue;
    }
    if (outcome == LineEditor::Outcome::Done) {
      echo.moveToEnd();  // the whole entry is taken, wherever the editing position was
      screen_.newLine();
      return editor.text();
    }
    echo.show(editor.text(), editor.position());
  }
}

void Console::ringForRefusedKey() {
  const auto now = Clock::now();
  if (now < nextRefusalBell_) return;
  nextRefusalBell_ = now + kRefusalBellInterval;
  terminal_.bell();
}

std::string Console::readLine() {
  for (;;) {
    screen_.printText("? ", PrintEnd::Stay);
    const std::string entry = readEntry();
    if (auto text = parseTypedText(entry)) {
      pollHotKey();
      return *text;
    }
    screen_.newLine();
    screen_.printText("Redo from start", PrintEnd::NewLine);
  }
}

std::int16_t Console::readInteger() {
  for (;;) {
    screen_.printText("? ", PrintEnd::Stay);
    const TypedNumber number = parseTypedInteger(readEntry());
    if (number.status == NumberStatus::Valid) {
      pollHotKey();
      return number.value;
    }
    if (number.status == NumberStatus::Overflow) {
      screen_.newLine();
      screen_.printText("Overflow", PrintEnd::Stay);
    }
    screen_.newLine();
    screen_.printText("Redo from start", PrintEnd::NewLine);
  }
}

// ---- Endings ----

void Console::fatalError(ErrorCode code, FailPlace where) {
  ending_ = true;
  screen_.newLine();
  std::string message(errorText(code));
  message += " in module ";
  message += programName_;
  message += " at address ";
  message += where.segmentOffset();
  screen_.printText(message, PrintEnd::NewLine);
  fatalMessage_ = std::move(message);
  throw ProgramEnding{kExitError, true};
}

void Console::breakEnding() {
  ending_ = true;
  if (entryEcho_ != nullptr) {
    entryEcho_->moveToEnd();  // after the typed text, not over it
  }
  screen_.printText("*Break*", PrintEnd::Stay);
  throw ProgramEnding{kExitBreak, true};
}

void Console::endProgram() { throw ProgramEnding{kExitNormal, false}; }

void Console::finishFatalEnding() {
  ending_ = true;
  screen_.newLine();
  screen_.printText("Hit any key to return to system", PrintEnd::Stay);
  presentFrame();
  terminal_.pause(kFatalPause);
  readAvailableInput(milliseconds(0));
  if (terminal_.discardsTypeAhead()) {
    typeAhead_.clear();
  }
  try {
    (void)waitSingleKey();
  } catch (const InputEnded&) {
    // Nobody is left to press a key.
  }
  screen_.newLine();
}

void Console::finish() { terminal_.finish(screen_); }

}  // namespace console
