/*
 * Starts the program: runProgram receives the name, the help text and the command line, with a
 * callable that builds the program on the console and tune player it is given and runs it.
 */
#include <string_view>

#include "DigitSpanProgram.h"
#include "console/platform/ProgramMain.h"

namespace {

// A raw string, so the \n in the printf example stays a backslash and an n. In that example the
// final nn answers the two one-key questions, which is why no line end follows either.
constexpr std::string_view kUsage =
    R"(Counts, for one combination of a 3- or 4-digit game, the drawings passed from
drawing 1 of a data file before each eliminating condition was met. After its
opening tune and help screen it asks, each answer ended with Enter:
  Which digit game to run now: 3 or 4    3 or 4
  Enter DATA file to process...          a data file, such as DATA3 or DATA4
  How many past drawings to check:       the count N, such as 200
  Enter the 1st digit to check : ...     the digits, one at a time
then prints the report and asks two questions of one key each, y or n:
"Search for another 3-digit combination (Yes/No) ?" (y: new digits) and, after
n, "Check another DATA* file (Yes/No) ?" (y: the game question again).
A file that cannot be opened is asked for again once the count is typed, and
one key goes on after the corrected name. F10 is an ordinary key.

Batch use: the answers piped in, the report as plain text on standard output:
  printf '3\nDATA3\n200\n1\n2\n3\nnn' | digitspan > report.txt
)";

}  // namespace

int main(int argc, char** argv) {
  return console::runProgram(
      {.name = "DIGITSPAN", .usage = kUsage}, argc, argv,
      [](console::Console& c, console::TunePlayer& t) { digitspan::DigitSpanProgram(c, t).run(); });
}
