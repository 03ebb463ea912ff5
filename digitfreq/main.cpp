/*
 * Hands the program's name, its usage text and a callback to console::runProgram, which supplies
 * the console and the tune player the dialogue works with. Its result is the exit code of the
 * process.
 */
#include <string_view>

#include "DigitFreqProgram.h"
#include "console/platform/ProgramMain.h"

namespace {

// In the batch example the last two answers, nn, have no line end because the closing questions
// take one key each.
constexpr std::string_view kUsage =
    R"(Counts how often each digit of a 3- or 4-digit game came out in the first N
drawings of a data file, and the partner digit each was most drawn with. After
its opening tune and help screen it asks, each answer ended with Enter:
  Which digit game to run now: 3 or 4    3 or 4
  Enter DATA file to process...          a data file, such as DATA3 or DATA4
  How many past drawings to analyze:     the count N, such as 365
then prints the report and asks two questions of one key each, y or n:
"Run it again for the 3-digit game (Yes/No) ?" (y: a file and a count again)
and, after n, "Check another DATA* file (Yes/No) ?" (y: the game question).
A file that cannot be opened is asked for again once the count is typed, and
one key goes on after the corrected name. F10 is an ordinary key.

Batch use: the answers piped in, the report as plain text on standard output:
  printf '4\nDATA4\n365\nnn' | digitfreq > report.txt
)";

}  // namespace

int main(int argc, char** argv) {
  // The program object holds references to both arguments, so it is made inside the callback and
  // ends with it.
  return console::runProgram({.name = "DIGITFREQ", .usage = kUsage}, argc, argv,
                             [](console::Console& console, console::TunePlayer& tune) {
                               digitfreq::DigitFreqProgram(console, tune).run();
                             });
}
