/*
 * Carries out the ConsoleApi calls on the Win32 console itself. Mode queries answer with an empty
 * optional where there is no console, typed keys join the console's input queue, and output goes
 * out as raw bytes. The object keeps no state, and one instance serves the process.
 */
#include "console/windows/ConsoleApi.h"

namespace console::windows {
namespace {

class SystemConsole : public ConsoleApi {
 public:
  [[nodiscard]] std::optional<DWORD> mode(HANDLE handle) const override {
    DWORD current = 0;
    // GetConsoleMode fails for a file or a pipe, so a redirected stream has no mode.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        GetConsoleMode(handle, &current) == 0) {
      return std::nullopt;
    }
    return current;
  }
  bool setMode(HANDLE handle, DWORD mode) override { return SetConsoleMode(handle, mode) != 0; }
  [[nodiscard]] UINT inputCodePage() const override { return GetConsoleCP(); }
  [[nodiscard]] UINT outputCodePage() const override { return GetConsoleOutputCP(); }
  void setInputCodePage(UINT page) override { SetConsoleCP(page); }
  void setOutputCodePage(UINT page) override { SetConsoleOutputCP(page); }
  void type(HANDLE input, const KEY_EVENT_RECORD& key) override {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = key;
    DWORD written = 0;
    WriteConsoleInputW(input, &record, 1, &written);
  }
  void write(HANDLE handle, std::string_view bytes) override {
    // WriteFile may take only part: 4 of 10 bytes leaves 6 for the next round. An error or a zero
    // count drops the rest.
    while (!bytes.empty()) {
      DWORD written = 0;
      if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ==
              0 ||
          written == 0) {
        return;
      }
      bytes.remove_prefix(written);
    }
  }
};

}  // namespace

ConsoleApi& systemConsole() {
  static SystemConsole console;
  return console;
}

}  // namespace console::windows
