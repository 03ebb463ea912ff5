#include "console/dialogue/RunProgram.h"

#include <cstdio>
#include <new>
#include <string>

#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"

namespace console {
namespace {

ProgramEnding fatalEnding(Console& console, ErrorCode code, FailPlace where) {
  try {
    console.fatalError(code, where);
  } catch (const ProgramEnding& ending) {
    return ending;
  }
  return ProgramEnding{kExitError, true};
}

}  // namespace

int runProgram(Terminal& terminal, AudioOutput& audio, FileSystem& files,
               std::string_view programName, const ProgramBody& body) {
  Console console(terminal, files, std::string(programName));
  TunePlayer tune(console, audio);
  ProgramEnding ending;
  bool inputEnded = false;
  // The body's objects are gone (the data file closed) before any handler below runs.
  try {
    body(console, tune);
  } catch (const ProgramEnding& programEnding) {
    ending = programEnding;
  } catch (const ProgramError& error) {
    ending = fatalEnding(console, error.code, error.where);
  } catch (const std::bad_alloc&) {
    ending = fatalEnding(console, ErrorCode::OutOfMemory, FailPlace::here());
  } catch (const InputEnded&) {
    inputEnded = true;
    ending = ProgramEnding{kExitInputEnded, false};
  } catch (const HotKeyPressed&) {
    // A program that armed F10 without a handler around its work: a fault of the program.
    ending = fatalEnding(console, ErrorCode::IllegalFunctionCall, FailPlace::here());
  }
  if (ending.waitForKey) {
    console.finishFatalEnding();
  }
  console.finish();
  if (!terminal.discardsTypeAhead() && !console.fatalMessage().empty()) {
    // With a script of keys nobody may watch the screen: the error is told on standard error.
    std::fprintf(stderr, "%s\n", console.fatalMessage().c_str());
  }
  if (inputEnded) {
    std::fprintf(stderr, "%.*s: input ended while a key or an entry was awaited\n",
                 static_cast<int>(programName.size()), programName.data());
  }
  return ending.status;
}

}  // namespace console
