#include "console/platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/dialogue/Console.h"

namespace console {
namespace {

// The command name, as the shell knows it: the screen name in lower case.
std::string commandName(std::string_view programName) {
  std::string name(programName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string versionText(const std::string& command) {
  return command + " (" SUITE_NAME ") " SUITE_VERSION
                   "\nCopyright (c) 2026 The lottosuite authors.\nMIT License.\n";
}

// The program's own text between what every program shares: the synopsis, then the keys
// common to all, the statuses and the manual page.
std::string usageText(const std::string& command, std::string_view programText) {
  return "Usage: " + command + " [--help | --version]\n\n" + std::string(programText) +
         "\nCtrl-C ends the program with *Break* (status 2). On a terminal, Ctrl-Z\n"
         "suspends it and fg brings it back; piped in, byte 26 is an ordinary key.\n"
         "\n"
         "Exit status: 0 a normal end, 1 an error ending, 2 Ctrl-C, 3 standard input\n"
         "ended while a key or an answer was awaited, 4 standard output could not be\n"
         "written, 64 an unknown argument.\n"
         "\n"
         "See " +
         command + "(1), and lottosuite-data(5) for the data files.\n";
}

int printed(const std::string& command, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return kExitNormal;
  }
  const std::string line =
      command + ": standard output could not be written: " + std::strerror(errno) + "\n";
  std::fputs(line.c_str(), stderr);
  return kExitOutputLost;
}

}  // namespace

std::optional<int> answerCommandLine(const ProgramText& program,
                                     std::span<const char* const> argv) {
  if (argv.size() <= 1) return std::nullopt;
  const auto arguments = argv.subspan(1);
  const std::string command = commandName(program.name);
  // Every argument is checked before any is answered: one unknown refuses the whole line.
  for (const std::string_view argument : arguments) {
    if (argument != "--help" && argument != "-h" && argument != "--version") {
      const std::string line =
          command + ": unknown argument '" + std::string(argument) + "' (try --help)\n";
      std::fputs(line.c_str(), stderr);
      return kExitUsage;
    }
  }
  const std::string_view first = arguments.front();
  return printed(command,
                 first == "--version" ? versionText(command) : usageText(command, program.usage));
}

}  // namespace console
