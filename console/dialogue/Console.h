#pragma once
// The console a program sees: the screen, the keyboard with its prompted entries, the F10 hot
// key, the two endings and the file system its data files are opened on. One per program.
//
// A check point ends every console operation: it looks for new key presses (at most every few
// milliseconds, by a clock check), sends a frame to the terminal at most every 16 ms, and
// throws HotKeyPressed when F10 is pending, so that the program's loop can run its handler.
//
// Output that scrolls faster than a terminal shows it must not run ahead of the terminal: on a
// screen a person watches, a frame goes out as soon as a screenful of rows has scrolled, its
// write waits for the terminal to take it, and the keys are read right after. So F10 acts on
// what the terminal has not shown yet, however far behind the terminal or its link is.

#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/base/ProgramError.h"
#include "console/data/FileSystem.h"
#include "console/input/HotKey.h"
#include "console/input/Key.h"
#include "console/input/KeyDecoder.h"
#include "console/screen/Screen.h"
#include "console/screen/Terminal.h"

namespace console {

// Thrown at a check point when F10 is pending: the program's loop catches it and runs its
// hot-key handler (its run-again question). The interrupted work is never resumed.
struct HotKeyPressed {};

// Thrown by endProgram and the endings; runProgram catches it and returns `status`.
struct ProgramEnding {
  int status = 0;
  bool waitForKey = false;  // the fatal ending's "Hit any key to return to system" is due
};

inline constexpr int kExitNormal = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitBreak = 2;
inline constexpr int kExitInputEnded = 3;
// A normal end whose standard output could not be written (the other endings keep theirs).
inline constexpr int kExitOutputLost = 4;

class EntryEcho;

class Console {
 public:
  Console(Terminal& terminal, FileSystem& files, std::string programName);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen (every call is a check point).
  void clearScreen();
  void setColor(int foreground, int background);
  void setColor(Colors colors) { setColor(colors.foreground, colors.background); }
  void locate(int row, int column, FailPlace where = FailPlace::here());
  void locate(int column, FailPlace where = FailPlace::here());
  void locate(ScreenPosition at, FailPlace where = FailPlace::here()) {
    locate(at.row, at.column, where);
  }
  void printText(std::string_view text, PrintEnd end = PrintEnd::Stay);
  void printNumber(std::int16_t value, PrintEnd end = PrintEnd::Stay);
  void tabTo(int column);
  void beep();

  // Keyboard.
  std::string readLine();
  std::int16_t readInteger();
  std::uint8_t readKey();
  void flushTypeAhead();

  // F10. Arming clears the hold; a press remembered while held becomes pending at once.
  void setHotKey();
  // While the returned object lives, F10 waits (the recovery screen; a report line that must
  // not be cut).
  [[nodiscard]] HotKeyDeferral deferHotKey() { return HotKeyDeferral(hotKey_); }
  void pollHotKey() {
    if (--checkBudget_ <= 0 || hotKey_.firesNow() || screen_.scrollCount() >= frameDueAtScroll_)
        [[unlikely]] {
      checkPoint();
    }
  }
  // A check point whatever the budget: for work that calls no console operation for long
  // (a data file's buffer refills).
  void checkPointNow() { checkPoint(); }

  [[noreturn]] void fatalError(ErrorCode code, FailPlace where = FailPlace::here());
  [[noreturn]] void endProgram();

  // Sends the screen to the terminal now (before a wait such as a tune).
  void refresh();
  void pause(std::chrono::milliseconds duration);
  // Waits up to `timeout` for keys (less when one comes), as a tune does between its notes: a
  // Ctrl-C ends the program at once, other keys are typed ahead, F10 acts at the next check
  // point.
  void watchKeyboard(std::chrono::milliseconds timeout);

  [[nodiscard]] const Screen& screen() const { return screen_; }
  [[nodiscard]] Terminal& terminal() { return terminal_; }
  [[nodiscard]] FileSystem& files() { return files_; }
  [[nodiscard]] const std::string& programName() const { return programName_; }
  // The fatal ending's message ("... in module ... at address ..."), empty until one is shown.
  [[nodiscard]] const std::string& fatalMessage() const { return fatalMessage_; }

  // The fatal ending's last steps, run by runProgram after the stack has unwound (which has
  // closed the open data file): the empty row, "Hit any key to return to system", a short
  // pause, type-ahead discarded, one key, a new line.
  void finishFatalEnding();
  // The program ends: last frame, cursor below it, terminal modes restored.
  void finish();

 private:
  void checkPoint();
  // Sends the screen to the terminal; the next frame is due a screenful of scrolls later.
  void presentFrame();
  void readAvailableInput(std::chrono::milliseconds timeout);
  void takeKey(const Key& key);
  Key waitKey();
  // A key read with the cursor parked: no entry shows where typing goes.
  Key waitSingleKey();
  std::string readEntry();
  // The bell for a key the entry refuses, at most once per interval.
  void ringForRefusedKey();
  [[noreturn]] void breakEnding();

  Terminal& terminal_;
  FileSystem& files_;
  std::string programName_;
  std::string fatalMessage_;
  Screen screen_;
  KeyDecoder decoder_;
  std::deque<Key> typeAhead_;
  std::vector<Key> decoded_;

  static constexpr std::uint64_t kNoFrameDue = std::numeric_limits<std::uint64_t>::max();
  int checkBudget_ = 1;
  // The scroll count at which a frame is due whatever the clock says; never without a person
  // watching (a transcript keeps its pace).
  std::uint64_t frameDueAtScroll_ = kNoFrameDue;
  HotKey hotKey_;
  bool breakRequested_ = false;
  bool ending_ = false;      // an ending is under way: Ctrl-C no longer breaks
  bool inputEnded_ = false;  // no more input can come

  std::chrono::steady_clock::time_point nextInputCheck_{};
  std::chrono::steady_clock::time_point nextFrame_{};
  std::chrono::steady_clock::time_point nextRefusalBell_{};
  EntryEcho* entryEcho_ = nullptr;  // the entry being typed, if any
};

}  // namespace console
