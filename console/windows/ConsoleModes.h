#pragma once
// The console state the process must give back on every way out, kept process-wide because
// the control handler (on a thread of its own), the unhandled-exception filter and
// std::terminate need it: the saved modes and code pages of the keyboard and the display,
// and the farewell bytes (pen reset, cursor below the screen) for the display.
//
// The way out runs once: a normal finish, exit(), an uncaught C++ exception (std::terminate),
// a crash (the unhandled-exception filter), and the console's Ctrl-C, Ctrl-Break, close,
// logoff and shutdown events, after which Windows ends the process as it would have. With the
// keyboard in its raw mode Ctrl-C is a key, not an event; a console that sends the event all
// the same (Wine's, on a Linux terminal), and Ctrl-Break, which is always an event, have the
// Ctrl-C key typed instead. For piped input they are events that end the process.

#include <windows.h>

#include <mutex>
#include <string_view>

#include "console/windows/ConsoleApi.h"

namespace console::windows {

// The keyboard as the program reads it: key events one by one, no line editing, no echo,
// Ctrl-C a key, no quick-edit selection, and resize events. False (nothing changed) when
// `input` is not a console.
bool enterKeyboardMode(ConsoleApi& api, HANDLE input);
// The display: UTF-8 output, and the ECMA-48 sequences carried out by the console itself with
// no line feed added at the last column. False when `output` is not a console or refuses the
// sequences; UTF-8 output is kept either way, for the plain text that is shown instead.
bool enterDisplayMode(ConsoleApi& api, HANDLE output);
// The console the farewell goes to; none by default.
void setDisplay(HANDLE output);
// What the way out writes to the display (at most a few dozen bytes).
void setFarewell(std::string_view bytes);
// Installs the handlers and the terminate and exit hooks (idempotent).
void installHandlers();
// The way out: farewell written, saved modes and code pages back. Idempotent.
void restoreConsole();

// Held while a frame is written, so that the way out never writes into the middle of an
// escape sequence (it may run on the control handler's thread). Recursive: a crash while a
// frame is written restores the console on the same thread.
std::unique_lock<std::recursive_mutex> holdDisplay();

// The handlers themselves, for the tests: each restores the console, and then lets Windows
// (or the previous handler) go on as it would have.
BOOL WINAPI onControlEvent(DWORD event);
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception);
// Forgets every saved state, as at the start of a process (tests only).
void forgetForTesting();

}  // namespace console::windows
