#pragma once
// A program's whole life under the console's ending rules: every way out (normal end, error
// ending, Ctrl-C, input ended) unwinds the program first, so the open data file is closed,
// then restores the terminal and returns the exit status.

#include <functional>
#include <string_view>

namespace console {

class AudioOutput;
class Console;
class FileSystem;
class Terminal;
class TunePlayer;

using ProgramBody = std::function<void(Console&, TunePlayer&)>;

int runProgram(Terminal& terminal, AudioOutput& audio, FileSystem& files,
               std::string_view programName, const ProgramBody& body);

}  // namespace console
