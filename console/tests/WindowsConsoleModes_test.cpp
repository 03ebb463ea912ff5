/*
 * Drives the mode-taking and restoring functions against a console held in memory, so that no real
 * console changes. A test takes the keyboard or display mode, lets a way out happen, then compares
 * the fake's modes and code pages with their starting values. The code under test keeps its state
 * for the whole process and holds the fake's address in it, so the fixture clears that state
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/windows/ConsoleApi.h"
#include "console/windows/ConsoleModes.h"

namespace console::windows {
namespace {

// The handles are only told apart, as keys of the fake's map; their values never reach Windows.
const HANDLE kKeyboard = reinterpret_cast<HANDLE>(0x10);
const HANDLE kDisplay = reinterpret_cast<HANDLE>(0x20);
const HANDLE kPipe = reinterpret_cast<HANDLE>(0x30);

// Sets the flags that TheProgramsModes expects to find cleared, so the check cannot pass because a
// flag was off from the start.
constexpr DWORD kCookedInput = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                               ENABLE_QUICK_EDIT_MODE | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS |
                               ENABLE_INSERT_MODE;
constexpr DWORD kPlainOutput = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
// The two pages differ, so a restore that mixed up input and output would fail isAsStarted.
constexpr UINT kOem = 437;
constexpr UINT kAnsi = 1252;

// Two console handles with their modes, the two code pages, what was written; a console that
// may refuse the virtual-terminal sequences.
class FakeConsole : public ConsoleApi {
 public:
  // kPipe has no entry, which makes mode() answer none for it, as for a handle that is not a
  // console.
  std::map<HANDLE, DWORD> modes{{kKeyboard, kCookedInput}, {kDisplay, kPlainOutput}};
  UINT inputPage = kOem;
  UINT outputPage = kAnsi;
  bool refusesSequences = false;
  std::string written;
  std::vector<KEY_EVENT_RECORD> typed;

  [[nodiscard]] std::optional<DWORD> mode(HANDLE handle) const override {
    const auto found = modes.find(handle);
    if (found == modes.end()) return std::nullopt;
    return found->second;
  }
  // A refusal leaves the stored mode as it was. The handle must be tested too: the sequences flag
  // and ENABLE_ECHO_INPUT are both 4, so without that test giving kCookedInput back to the
  // keyboard would be refused as well.
  bool setMode(HANDLE handle, DWORD mode) override {
    // Input and output flags share their values: only the display's mean the sequences.
    if (refusesSequences && handle == kDisplay &&
        (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
      return false;
    }
    // at() throws for an unknown handle, so setting a mode on something that is not a console
    // fails the test instead of adding an entry.
    modes.at(handle) = mode;
    return true;
  }
  [[nodiscard]] UINT inputCodePage() const override { return inputPage; }
  [[nodiscard]] UINT outputCodePage() const override { return outputPage; }
  void setInputCodePage(UINT page) override { inputPage = page; }
  void setOutputCodePage(UINT page) override { outputPage = page; }
  void type(HANDLE input, const KEY_EVENT_RECORD& key) override {
    EXPECT_EQ(input, kKeyboard);
    typed.push_back(key);
  }
  void write(HANDLE handle, std::string_view bytes) override {
    EXPECT_EQ(handle, kDisplay);
    // Appended, not replaced, so that a farewell written twice shows up.
    written += bytes;
  }

  [[nodiscard]] bool isAsStarted() const {
    return modes.at(kKeyboard) == kCookedInput && modes.at(kDisplay) == kPlainOutput &&
           inputPage == kOem && outputPage == kAnsi;
  }
};

class WindowsConsoleModes : public ::testing::Test {
 protected:
  void SetUp() override { forgetForTesting(); }
  void TearDown() override { forgetForTesting(); }

  // The program's modes taken, as windows::makeTerminal takes them for the screen.
  void enter() {
    ASSERT_TRUE(enterKeyboardMode(fake, kKeyboard));
    ASSERT_TRUE(enterDisplayMode(fake, kDisplay));
    // After enterDisplayMode, because setDisplay takes the console saved there; called earlier it
    // would choose the system's real one.
    setDisplay(kDisplay);
    setFarewell("\x1b[0m\x1b[26;1H");
  }

  FakeConsole fake;
};

TEST_F(WindowsConsoleModes, TheProgramsModes) {
  enter();
  const DWORD input = fake.modes.at(kKeyboard);
  for (const DWORD off : {ENABLE_LINE_INPUT, ENABLE_ECHO_INPUT, ENABLE_PROCESSED_INPUT,
                          ENABLE_QUICK_EDIT_MODE, ENABLE_MOUSE_INPUT}) {
    EXPECT_EQ(input & off, 0u) << "input flag " << off;
  }
  EXPECT_NE(input & ENABLE_WINDOW_INPUT, 0u);
  EXPECT_NE(input & ENABLE_EXTENDED_FLAGS, 0u) << "quick-edit changes only with it";
  const DWORD output = fake.modes.at(kDisplay);
  EXPECT_NE(output & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
  EXPECT_NE(output & DISABLE_NEWLINE_AUTO_RETURN, 0u);
  EXPECT_EQ(fake.inputPage, 65001u);
  EXPECT_EQ(fake.outputPage, 65001u);
}

TEST_F(WindowsConsoleModes, EveryWayOutGivesTheConsoleBackOnce) {
  struct WayOut {
    const char* name;
    void (*take)();
  };
  // installHandlers is not called here, so there is no previous exception filter: the crash
  // handler returns its own answer, and the null pointer is not followed.
  const WayOut waysOut[] = {
      {"the normal end", [] { restoreConsole(); }},
      {"the window closed", [] { EXPECT_FALSE(onControlEvent(CTRL_CLOSE_EVENT)); }},
      {"logoff", [] { EXPECT_FALSE(onControlEvent(CTRL_LOGOFF_EVENT)); }},
      {"shutdown", [] { EXPECT_FALSE(onControlEvent(CTRL_SHUTDOWN_EVENT)); }},
      {"a crash", [] { EXPECT_EQ(onUnhandledException(nullptr), EXCEPTION_CONTINUE_SEARCH); }},
  };
  for (const auto& [name, take] : waysOut) {
    SCOPED_TRACE(name);
    // Clears the mark that the console was already given back; with it still set, restoring would
    // return at once if a later step failed to clear it.
    forgetForTesting();
    fake = FakeConsole{};
    enter();
    // Shows that enter() changed something, without which the same check after the way out would
    // prove nothing.
    EXPECT_FALSE(fake.isAsStarted());
    take();
    EXPECT_TRUE(fake.isAsStarted());
    EXPECT_EQ(fake.written, "\x1b[0m\x1b[26;1H");
    // A second way out (exit() after the handler) changes nothing more.
    fake.modes.at(kKeyboard) = 0;
    // A restore that ran again would put kCookedInput back over the 0 and add a second farewell.
    restoreConsole();
    EXPECT_EQ(fake.modes.at(kKeyboard), 0u);
    EXPECT_EQ(fake.written, "\x1b[0m\x1b[26;1H");
  }
}

// A Ctrl-C or Ctrl-Break event at a keyboard in raw mode is the Ctrl-C key; with keys from a
// pipe, a way out.
TEST_F(WindowsConsoleModes, CtrlCIsTheKeyAtTheKeyboard) {
  enter();
  EXPECT_TRUE(onControlEvent(CTRL_C_EVENT));
  EXPECT_TRUE(onControlEvent(CTRL_BREAK_EVENT));
  ASSERT_EQ(fake.typed.size(), 2u);
  for (const KEY_EVENT_RECORD& key : fake.typed) {
    EXPECT_EQ(key.uChar.UnicodeChar, 3);
    EXPECT_TRUE(key.bKeyDown);
  }
  // The key was only passed on: the program still holds its modes until it ends by itself.
  EXPECT_FALSE(fake.isAsStarted());

  forgetForTesting();
  fake = FakeConsole{};
  // Only the display is taken. The pipe leaves no saved keyboard, and that absence makes Ctrl-C
  // restore the console instead of typing a key.
  ASSERT_TRUE(enterDisplayMode(fake, kDisplay));
  EXPECT_FALSE(enterKeyboardMode(fake, kPipe));
  EXPECT_FALSE(onControlEvent(CTRL_C_EVENT));
  EXPECT_FALSE(onControlEvent(CTRL_BREAK_EVENT));
  EXPECT_TRUE(fake.typed.empty());
  EXPECT_TRUE(fake.isAsStarted());
}

TEST_F(WindowsConsoleModes, AConsoleRefusingTheSequencesKeepsItsModeButTakesUtf8) {
  fake.refusesSequences = true;
  ASSERT_TRUE(enterKeyboardMode(fake, kKeyboard));
  EXPECT_FALSE(enterDisplayMode(fake, kDisplay));
  EXPECT_EQ(fake.modes.at(kDisplay), kPlainOutput);
  EXPECT_EQ(fake.outputPage, 65001u);  // for the plain text shown instead
  // The display's saved state outlives the refusal, so the output page comes back too; no farewell
  // was set, so nothing is written.
  restoreConsole();
  EXPECT_TRUE(fake.isAsStarted());
  EXPECT_EQ(fake.written, "");
}

// With both handles refused nothing is saved, and restoreConsole finds no mode or page to put
// back.
TEST_F(WindowsConsoleModes, NoConsoleNoChange) {
  EXPECT_FALSE(enterKeyboardMode(fake, kPipe));
  EXPECT_FALSE(enterDisplayMode(fake, kPipe));
  restoreConsole();
  EXPECT_TRUE(fake.isAsStarted());
}

}  // namespace
}  // namespace console::windows
