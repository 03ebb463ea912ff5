// Every program's command line: --help and -h print the usage and --version the suite's
// version (the one the manual pages carry), each with status 0; anything else is refused with
// one line on standard error and status 64. None of them touches the terminal. A screen
// program takes no other argument; a command's usage tells its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "ProgramRun.h"
#include "PtyHarness.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> namesIn(const std::string& commaSeparated) {
  std::vector<std::string> names;
  std::istringstream list(commaSeparated);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

std::vector<std::string> programs() {
  std::vector<std::string> names = namesIn(SUITE_SCREEN_PROGRAMS);
  for (std::string& name : namesIn(SUITE_COMMANDS)) names.push_back(std::move(name));
  return names;
}

bool isCommand(const std::string& program) {
  const std::vector<std::string> commands = namesIn(SUITE_COMMANDS);
  return std::find(commands.begin(), commands.end(), program) != commands.end();
}

// The first line of the usage: the screen programs take --help and --version only.
std::string usageStart(const std::string& program) {
  return isCommand(program) ? "Usage: " + program + " ["
                            : "Usage: " + program + " [--help | --version]\n";
}

class CommandLine : public ::testing::TestWithParam<std::string> {
 protected:
  [[nodiscard]] e2e::PipeResult run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), e2e::binary(GetParam()));
    // Keys at hand: a program that started its dialogue would show its first screen.
    return e2e::runWithPipes(arguments, "49\nDATA6\n10\nn");
  }
};

TEST_P(CommandLine, HelpTellsTheQuestionsKeysStatusesAndPage) {
  const std::string& program = GetParam();
  const e2e::PipeResult help = run({"--help"});
  ASSERT_TRUE(help.finished);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(help.output.rfind(usageStart(program), 0), 0u) << help.output;
  // The keys and the batch use are the screen's; a command tells its options and files.
  const std::vector<std::string> parts = isCommand(program)
                                             ? std::vector<std::string>{"--help | --version",
                                                                        "INPUT",
                                                                        "OUTPUT",
                                                                        "Exit status: 0",
                                                                        "64 a usage error",
                                                                        "See " + program + "(1)"}
                                             : std::vector<std::string>{"F10",
                                                                        "Ctrl-C",
                                                                        "Ctrl-Z",
                                                                        "printf '",
                                                                        "| " + program,
                                                                        "Exit status: 0",
                                                                        "64 an unknown argument",
                                                                        "See " + program + "(1)"};
  for (const std::string& part : parts) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part << " in\n" << help.output;
  }
  EXPECT_EQ(help.output.find("╔"), std::string::npos) << "the program started:\n" << help.output;
  std::istringstream lines(help.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
  EXPECT_EQ(run({"-h"}).output, help.output);
}

TEST_P(CommandLine, VersionIsTheProjectsAndThePagesVersion) {
  const std::string& program = GetParam();
  const e2e::PipeResult version = run({"--version"});
  ASSERT_TRUE(version.finished);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.errors, "");
  const std::string firstLine = version.output.substr(0, version.output.find('\n'));
  EXPECT_EQ(firstLine, program + " (lottosuite) " SUITE_VERSION);
  EXPECT_NE(version.output.find("MIT License"), std::string::npos) << version.output;

  std::ifstream page(SUITE_MAN_DIR "/" + program + ".1");
  std::string heading;
  ASSERT_TRUE(std::getline(page, heading)) << "no page for " << program;
  EXPECT_NE(heading.find("\"lottosuite " SUITE_VERSION "\""), std::string::npos) << heading;
}

TEST_P(CommandLine, AnyOtherArgumentIsRefusedWithStatus64) {
  const std::string& program = GetParam();
  // One unknown argument refuses the whole line, even beside a known one. A command's own
  // arguments are files, so only an unknown option is unknown there.
  const std::vector<std::vector<std::string>> lines =
      isCommand(program) ? std::vector<std::vector<std::string>>{{"--hlep"}, {"--help", "-x"}}
                         : std::vector<std::vector<std::string>>{
                               {"x"}, {"--hlep"}, {"-"}, {"--help", "extra"}, {""}};
  for (const std::vector<std::string>& arguments : lines) {
    const e2e::PipeResult refused = run(arguments);
    ASSERT_TRUE(refused.finished);
    const std::string& unknown = arguments.back();
    EXPECT_EQ(refused.exitCode, 64) << unknown;
    EXPECT_EQ(refused.errors, std::string(program)
                                  .append(": unknown argument '")
                                  .append(unknown)
                                  .append("' (try --help)\n"));
    EXPECT_EQ(refused.output, "");
  }
}

// On a terminal: the usage, the version and the refusal are plain lines, with no screen drawn,
// no mode changed and nothing read from the keyboard.
TEST_P(CommandLine, TheTerminalIsLeftUntouched) {
  const std::string& program = GetParam();
  struct Case {
    std::string argument;
    int status;
    std::string firstLine;
  };
  for (const Case& c :
       std::vector<Case>{{"--help", 0, usageStart(program)},
                         {"--version", 0, program + " (lottosuite) " SUITE_VERSION},
                         {"--hlep", 64, program + ": unknown argument '--hlep' (try --help)"}}) {
    e2e::PtyHarness run({e2e::binary(program), c.argument}, e2e::inDir(e2e::samplesDir()));
    ASSERT_TRUE(run.waitForExit(5s)) << c.argument << "\n" << run.screen().text();
    EXPECT_EQ(run.exitCode(), c.status) << c.argument;
    // The terminal's own line discipline turns each line end into CR LF.
    const std::string firstLine = c.firstLine.ends_with("\n")
                                      ? c.firstLine.substr(0, c.firstLine.size() - 1) + "\r\n"
                                  : c.firstLine.ends_with("[") ? c.firstLine
                                                               : c.firstLine + "\r\n";
    EXPECT_EQ(run.output().rfind(firstLine, 0), 0u) << run.output();
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << c.argument << "\n" << run.output();
    EXPECT_TRUE(run.modesRestored()) << c.argument;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLine, ::testing::ValuesIn(programs()),
                         [](const ::testing::TestParamInfo<std::string>& program) {
                           return program.param;
                         });

}  // namespace
