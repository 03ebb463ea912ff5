#pragma once
// The programs' command line, answered before the terminal is touched. The programs take no
// arguments for their work (every answer is asked on the screen); they answer --help (or -h)
// with their usage and --version with the suite's version, and refuse anything else.

#include <optional>
#include <span>
#include <string_view>

namespace console::posix {

// The status of a refused command line (EX_USAGE of sysexits.h).
inline constexpr int kExitUsage = 64;

struct ProgramText {
  std::string_view name;   // as on the screen: "NUMBERFREQ"
  std::string_view usage;  // what --help prints
};

// The exit status when main's arguments (argv[0] the command) are answered here: 0 after the
// usage or the version on standard output, 4 when that could not be written, 64 after one
// line on standard error for an unknown argument. None when there are no arguments.
std::optional<int> answerCommandLine(const ProgramText& program, std::span<const char* const> argv);

}  // namespace console::posix
