// drawimport: a results file as lottery sites publish it, turned into a data file of the
// suite. What it did, or why it refused, goes to standard error; the data file is written
// whole or not at all.

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "CommandArguments.h"
#include "ImportFiles.h"
#include "ResultsImport.h"

namespace {

// Also returned when a file cannot be read or written, or when OUTPUT exists and --force is not
// given.
constexpr int kExitRefused = 1;
constexpr int kExitOutputLost = 4;
constexpr int kExitUsage = 64;

// The exit statuses in this text repeat the constants above by hand, so change both together.
constexpr std::string_view kUsage =
    R"(Usage: drawimport [--numbers K] [--columns LIST]
                  [--newest-first | --oldest-first] [--force] INPUT OUTPUT
       drawimport [--help | --version]

Turns INPUT, a results file as lottery sites publish it (comma, semicolon, tab
or blank separated, quoted fields, a header line or none), into OUTPUT, a data
file of the suite: one drawing a line, numbers and commas, newest first.

  --numbers K      K numbers a drawing: the first K number columns, bonus
                   columns included where the named numbers are fewer
  --columns LIST   the number columns exactly: 1-based numbers, ranges and
                   header names, such as 5-10 or "Ball 1,Ball 2,Ball 3"
  --newest-first   without dates: the file's first line is the newest drawing
  --oldest-first   without dates: the file's first line is the oldest drawing
  --force          replace OUTPUT if it exists

By default the columns whose header names a drawn number (NUMBER DRAWN 1, num1,
Ball 1) are taken, or one column of several numbers (Winning Numbers); bonus,
extra, special, fireball, multiplier and draw-number columns are left out. A
date column gives the order. A line that cannot give its numbers refuses the
whole import, with its line number, and nothing is written.

Example:
  drawimport results.csv DATA6 && numberfreq

Exit status: 0 written, 1 the import refused or a file error, 4 standard
output could not be written, 64 a usage error.

See drawimport(1), and lottosuite-data(5) for the data files.
)";

// The SUITE_ macros must be string literals, as they are joined with their neighbours at compile
// time.
constexpr std::string_view kVersion =
    "drawimport (" SUITE_NAME ") " SUITE_VERSION
    "\nCopyright (c) 2026 The lottosuite authors.\nMIT License.\n";

// Messages go to standard error, which leaves standard output to the help and version texts.
void tell(const std::string& line) {
  const std::string text = "drawimport: " + line + "\n";
  std::fputs(text.c_str(), stderr);
}

// Returns the exit status for main. The flush is part of the check: fwrite may only fill the
// buffer, so a full disk can show up first at fflush.
int printed(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return 0;
  }
  tell("standard output could not be written");
  return kExitOutputLost;
}

// Each failure returns before the "wrote" message, and nothing is handed to writeFileWhole until
// the import has been accepted.
int runImport(const drawimport::Invocation& invocation) {
  // Before any work: a file that would not be written over is no reason to read the input.
  if (!invocation.force && drawimport::fileExists(invocation.output)) {
    tell(invocation.output + " exists: left as it is (--force replaces it)");
    return kExitRefused;
  }
  std::string text;
  // The call returns a reason on failure and an empty value on success, so the branch is the
  // failure case.
  if (auto reason = drawimport::readWholeFile(invocation.input, text)) {
    tell(invocation.input + ": cannot be read: " + *reason);
    return kExitRefused;
  }
  const drawimport::ImportResult result = drawimport::importResults(text, invocation.options);
  if (result.refused()) {
    for (const drawimport::Refusal& refusal : result.refusals) {
      tell(invocation.input + (refusal.line > 0 ? ":" + std::to_string(refusal.line) : "") + ": " +
           refusal.reason);
    }
    // The list stops at kMaxRefusals while the count goes on: 30 refused lines print 20 reasons
    // and "and 10 more lines refused".
    if (result.refusedLines > result.refusals.size()) {
      tell("and " + std::to_string(result.refusedLines - result.refusals.size()) +
           " more lines refused");
    }
    tell("import refused: " + invocation.output + " not written");
    return kExitRefused;
  }
  for (const std::string& line : result.report) tell(line);
  // Has to come before the write, so that it is in effect while writeFileWhole runs.
  drawimport::removeTemporaryFileOnSignals();
  // `force` is passed on as well, since OUTPUT may have been created after the check at the top.
  if (auto reason = drawimport::writeFileWhole(invocation.output, drawimport::dataFileText(result),
                                               invocation.force)) {
    tell(invocation.output + ": not written: " + *reason);
    return kExitRefused;
  }
  tell("wrote " + invocation.output);
  // With no program to suggest, the advice is printed alone as a note.
  if (!result.next.program.empty()) {
    tell("next: " + result.next.program + ", naming " + invocation.output + " as the data file; " +
         result.next.advice);
  } else {
    tell("note: " + result.next.advice);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's name, and gives an empty list if argc is 0. The views point into argv,
  // which lasts as long as the program.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto parsed = drawimport::parseArguments(arguments);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    tell(*problem + " (try --help)");
    return kExitUsage;
  }
  const auto& invocation = std::get<drawimport::Invocation>(parsed);
  // Help and Version return from here, so they touch neither INPUT nor OUTPUT; only Import goes on
  // to runImport.
  switch (invocation.action) {
    case drawimport::Invocation::Action::Help:
      return printed(kUsage);
    case drawimport::Invocation::Action::Version:
      return printed(kVersion);
    case drawimport::Invocation::Action::Import:
      break;
  }
  return runImport(invocation);
}
