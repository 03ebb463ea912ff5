#pragma once
// A program's `main`: the program body run on the process's own terminal (or its transcript
// when output is not a terminal), with the tunes on the sound card or the bell and the data
// files on the platform's file system. The platform defines it: posix/PosixProgramMain.cpp on
// Linux, windows/WindowsProgramMain.cpp on Windows.

#include <string_view>

#include "console/dialogue/RunProgram.h"
#include "console/platform/CommandLine.h"

namespace console {

int runProgram(std::string_view programName, const ProgramBody& body);
// The same for a program's main, given its argc and argv: --help and --version are answered,
// and anything else is refused, before the terminal is touched.
int runProgram(const ProgramText& program, int argc, const char* const* argv,
               const ProgramBody& body);

}  // namespace console
