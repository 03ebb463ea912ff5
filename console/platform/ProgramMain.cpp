/*
 * Runs the body only when the command line yields no exit status.
 */
#include "console/platform/ProgramMain.h"

#include <cstddef>
#include <span>

namespace console {

int runProgram(const ProgramText& program, int argc, const char* const* argv,
               const ProgramBody& body) {
  // Tests presence, not value: a status of 0 also returns here.
  if (const auto status =
          answerCommandLine(program, std::span(argv, static_cast<std::size_t>(argc)))) {
    return *status;
  }
  return runProgram(program.name, body);
}

}  // namespace console
