#pragma once
// The console calls whose effects the process must undo on its way out (modes and code pages),
// behind an interface so that setting and restoring them is tested on a fake console.

#include <windows.h>

#include <optional>
#include <string_view>

namespace console::windows {

class ConsoleApi {
 public:
  virtual ~ConsoleApi() = default;
  // The handle's console mode; none when the handle is not a console.
  [[nodiscard]] virtual std::optional<DWORD> mode(HANDLE handle) const = 0;
  // False when the console refuses the mode (an older one refuses virtual-terminal output).
  virtual bool setMode(HANDLE handle, DWORD mode) = 0;
  [[nodiscard]] virtual UINT inputCodePage() const = 0;
  [[nodiscard]] virtual UINT outputCodePage() const = 0;
  virtual void setInputCodePage(UINT page) = 0;
  virtual void setOutputCodePage(UINT page) = 0;
  // Writes what it can; the way out has nothing more to try.
  virtual void write(HANDLE handle, std::string_view bytes) = 0;
  // Puts a key press into the console's input, as if typed.
  virtual void type(HANDLE input, const KEY_EVENT_RECORD& key) = 0;
};

// The process's real console.
ConsoleApi& systemConsole();

}  // namespace console::windows
