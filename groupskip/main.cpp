/*
 * Starts GROUPSKIP by giving runProgram its name, its usage text and a function that builds and
 * runs the dialogue on the console and tune player it receives. The status runProgram returns
 * becomes the exit status of the process.
 */
#include <string_view>

#include "GroupSkipProgram.h"
#include "console/platform/ProgramMain.h"

namespace {

// A raw string, so each \n in the batch example stays a backslash and an n for printf to turn into
// Enter. The last n there has no \n after it because the question takes a single key.
constexpr std::string_view kUsage =
    R"(Counts, for six numbers of a six-number lotto, the drawings passed from
drawing 1 of a data file before a drawing held 1, 2, 3 or 4 of them, and the
blocks of five drawings passed before a block held 5. After its opening tune
and help screen it asks, each answer ended with Enter:
  Enter DATA file to process...          a data file, such as DATA6
  How many past drawings to check:       the count N, such as 500
  Enter the 1st number to check : ...    the six numbers, one at a time
then prints the report and asks "* CHECK ANOTHER DRAWING (Yes/No) ? *": one
key, y for six new numbers, n to end.
A file that cannot be opened is asked for again once the count is typed, and
one key goes on after the corrected name.

F10, from the first number on, abandons the entry or the report and asks
"* CHECK ANOTHER DRAWING (Yes/No) ? *"; an answer being typed ends with Enter
first.

Batch use: the answers piped in, the report as plain text on standard output:
  printf 'DATA6\n500\n7\n13\n21\n33\n40\n47\nn' | groupskip > report.txt
)";

}  // namespace

int main(int argc, char** argv) {
  return console::runProgram(
      {.name = "GROUPSKIP", .usage = kUsage}, argc, argv,
      [](console::Console& c, console::TunePlayer& t) { groupskip::GroupSkipProgram(c, t).run(); });
}
